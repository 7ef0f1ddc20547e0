/*
 * Loads the robot's slider layout from a property-list resource by walking its XML.
 * `fromPropertyList` requires a `plist` element holding an `array` of `dict` entries and reads
 * each one with `readEntry`. It yields an empty list, with a logged warning, when any entry is
 * malformed, when the XML has an error, or when the count differs from kEntryCount. `getNodesInfo`
 * only opens the resource and passes its bytes on.
 */
#include "KvRavikSliderModel.h"

#include <QFile>
#include <QLoggingCategory>
#include <QXmlStreamReader>

#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcRavikPositions, "calyxor.model.ravikpositions")

const QString kResource = QStringLiteral(":/ravikPostion.plist");

// One <dict> of the list, the reader standing on its start element.
std::optional<KvRavikSliderModel> readEntry(QXmlStreamReader &xml)
{
    KvRavikSliderModel entry;
    int fieldsSeen = 0;
    QString key;
    // `readElementText` consumes the whole element, so each loop reaches the next sibling. A `key`
    // element's text is kept for the value element that follows it.
    while (xml.readNextStartElement()) {
        const QString value = xml.readElementText();
        if (xml.name() == u"key") {
            key = value;
            continue;
        }
        bool ok = true;
        if (key == u"left" && xml.name() == u"integer")
            entry.left = value.toInt(&ok);
        else if (key == u"top" && xml.name() == u"integer")
            entry.top = value.toInt(&ok);
        else if (key == u"leftTitle" && xml.name() == u"string")
            entry.leftTitle = value;
        else if (key == u"rightTitle" && xml.name() == u"string")
            entry.rightTitle = value;
        else
            ok = false;
        // A value under an unknown key, of the wrong element type or not a valid integer rejects
        // the whole entry.
        if (!ok)
            return std::nullopt;
        ++fieldsSeen;
    }
    // Exactly four value elements must have been accepted.
    if (fieldsSeen != 4)
        return std::nullopt;
    return entry;
}

} // namespace

QList<KvRavikSliderModel> KvRavikSliderModel::getNodesInfo()
{
    QFile file(kResource);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcRavikPositions) << "the position list is missing:" << kResource;
        return {};
    }
    return fromPropertyList(file.readAll());
}

QList<KvRavikSliderModel> KvRavikSliderModel::fromPropertyList(const QByteArray &text)
{
    QXmlStreamReader xml(text);
    QList<KvRavikSliderModel> entries;
    // Each `readNextStartElement` runs only if the step before it matched, so the document must
    // open with `plist` then `array`.
    const bool framed = xml.readNextStartElement() && xml.name() == u"plist"
                        && xml.readNextStartElement() && xml.name() == u"array";
    while (framed && xml.readNextStartElement()) {
        const std::optional<KvRavikSliderModel> entry =
            xml.name() == u"dict" ? readEntry(xml) : std::nullopt;
        if (!entry) {
            qCWarning(lcRavikPositions) << "a position entry is not a whole one at line"
                                        << xml.lineNumber();
            return {};
        }
        entries.append(*entry);
    }
    // `readNextStartElement` also stops on an XML error, so the error flag is checked in addition
    // to the entry count.
    if (!framed || xml.hasError() || entries.size() != kEntryCount) {
        qCWarning(lcRavikPositions) << "the position list is not a list of" << kEntryCount
                                    << "entries:" << xml.errorString();
        return {};
    }
    return entries;
}
