#include "KvSheetFile.h"

#include "Classes/Model/KvToolsFiles.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace KvSheetFile {

namespace {

qsizetype byteOrderMarkSize(QStringConverter::Encoding encoding, const QByteArray &bytes)
{
    if (QStringConverter::encodingForData(bytes) != encoding)
        return 0;
    switch (encoding) {
    case QStringConverter::Utf8:
        return 3;
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        return 4;
    default:
        return 2;
    }
}

// Lines end in "\n", "\r\n" or "\r", as the sheet reader counts them.
int lineEnds(QStringView text)
{
    return static_cast<int>(text.count(u'\n') + text.count(u'\r') -
                            text.count(QStringLiteral("\r\n")));
}

// Where a surrogate stands without its pair, or -1: UTF-16 decoders pass
// one on as it is.
qsizetype loneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return i;
    }
    return -1;
}

Text notText(QStringConverter::Encoding encoding, QStringView before)
{
    return {Text::Status::NotText,
            {},
            {},
            QString::fromLatin1(QStringConverter::nameForEncoding(encoding)),
            lineEnds(before) + 1};
}

// The text, or where it stops being well formed. A decoder keeps an
// unfinished sequence at the end as state and reports no error for it, so
// the text is encoded back: well-formed bytes come back the same, and the
// first byte that does not is where the text goes wrong, a cut end included.
Text textOf(const QByteArray &bytes)
{
    const QStringConverter::Encoding encoding =
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    QString text = decoder(bytes);
    const QByteArrayView body = QByteArrayView(bytes).sliced(byteOrderMarkSize(encoding, bytes));
    const QByteArray again = QStringEncoder(encoding)(text);
    if (decoder.hasError() || again != body) {
        const auto bad =
            std::mismatch(body.begin(), body.end(), again.cbegin(), again.cend()).first;
        const QString before = QStringDecoder(encoding)(body.first(bad - body.begin()));
        return notText(encoding, before);
    }
    if (const qsizetype lone = loneSurrogate(text); lone >= 0)
        return notText(encoding, QStringView(text).first(lone));
    return {Text::Status::Read, std::move(text), {}, {}, 0};
}

} // namespace

bool isSheetPath(const QString &path)
{
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)
           || path.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive);
}

KvActionSheet::Separator separatorFor(const QString &path)
{
    return path.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive)
               ? KvActionSheet::Separator::Tab
               : KvActionSheet::Separator::Comma;
}

Text read(const QString &path)
{
    const KvTools::FileBytes file = KvTools::readFileBytes(path, kLongestFile);
    switch (file.status) {
    case KvTools::FileBytes::Status::CannotOpen:
        return {Text::Status::CannotOpen, {}, file.reason};
    case KvTools::FileBytes::Status::NotRegular:
        return {Text::Status::NotRegular, {}, file.reason};
    case KvTools::FileBytes::Status::ReadFailed:
        return {Text::Status::ReadFailed, {}, file.reason};
    case KvTools::FileBytes::Status::TooLong:
        return {Text::Status::TooLong, {}, {}};
    case KvTools::FileBytes::Status::Read:
        break;
    }
    return textOf(file.bytes);
}

} // namespace KvSheetFile
