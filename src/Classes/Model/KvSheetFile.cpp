#include "KvSheetFile.h"

#include "Classes/Model/KvToolsFiles.h"

#include <QStringDecoder>

namespace KvSheetFile {

namespace {

std::optional<QString> textOf(const QByteArray &bytes)
{
    const QStringConverter::Encoding encoding =
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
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
    std::optional<QString> text = textOf(file.bytes);
    if (!text)
        return {Text::Status::NotText, {}, {}};
    return {Text::Status::Read, std::move(*text), {}};
}

} // namespace KvSheetFile
