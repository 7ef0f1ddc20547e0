#include "KvToolsFiles.h"

#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Base/NumberText.h"
#include "Base/OutsideText.h"
#include "Classes/Model/KvActionSheet.h"
#include "Classes/Model/KvSheetFile.h"
#include "Classes/Model/KvToolsRecords.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

Q_LOGGING_CATEGORY(lcFiles, "calyxor.files")

namespace KvTools {

namespace {

using BoardFrames::ServoPosition;

constexpr char kFileTag[] = "ACT-40";
constexpr int kFileTagSize = 6;
constexpr int kLayoutMarkerOffset = 12;
constexpr quint8 kVelmarLayout = 2;
constexpr int kRobotSlotCount = KvRavikPwmModel::kServoCount;
static_assert(kLongestActionFile
              == kActionFileHeadSize + qint64(kMaxFileActions) * kFileRecordSize);
// The simplified mark, and the traditional one that users of traditional
// characters type.
constexpr char16_t kGroupMark = u'号';
constexpr char16_t kTraditionalGroupMark = u'號';

const QString kOpenTitle = QStringLiteral("打开文件");
const QString kSaveTitle = QStringLiteral("保存文件");
const QString kPresetName = QStringLiteral("123456789");
const QString kActionFileType = QStringLiteral("rob");

// A file's name as a tip shows it: it may hold anything.
QString shownName(const QString &path)
{
    return OutsideText::quoted(QFileInfo(path).fileName(), OutsideText::kLongestPath);
}

// One action list may also be kept as a sheet.
const QStringList kOneFileTypes{kActionFileType, QStringLiteral("csv"), QStringLiteral("tsv")};

int wordAt(const char *bytes)
{
    return static_cast<quint8>(bytes[0]) | (static_cast<quint8>(bytes[1]) << 8);
}

void appendWord(QByteArray &bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

int actionCountOf(const QByteArray &fileBytes)
{
    if (fileBytes.size() < kActionFileHeadSize)
        return 0;
    const qsizetype whole = (fileBytes.size() - kActionFileHeadSize) / kFileRecordSize;
    return static_cast<int>(std::min<qsizetype>(whole, kMaxFileActions));
}

// One 248-byte record of a file. Positions go into the action text and the
// move frame as read, except in a robot record: there a position beyond a
// servo's range is sent as the range's end, the value its control shows, so
// that what the user sees is what the servo is told. The record's bytes keep
// the file's values, and a save writes them back as they were.
template <typename Record>
Record recordAt(const char *bytes, int index, int slotCount, bool velmarLayout)
{
    Record record;
    record.ID = index + 1;
    record.time = wordAt(bytes);
    record.xyValues.reserve(slotCount);
    // On the stack: a file of many thousand actions is read without a list per action.
    std::array<ServoPosition, kServoSlotCount> servos{};
    size_t moved = 0;
    for (int s = 0; s < slotCount; ++s) {
        const char *slot = bytes + kRecordHeadSize + s * kServoSlotSize;
        const int position = wordAt(slot);
        const bool fixedPlace = velmarLayout && s < static_cast<int>(returnVelmarxy().size());
        record.xyValues.append(fixedPlace ? returnVelmarxy()[static_cast<size_t>(s)]
                                          : QPoint(wordAt(slot + 2), wordAt(slot + 4)));
        if (position == kUnusedPosition)
            continue;
        const int sent = std::is_same_v<Record, KvRavikPwmModel>
                             ? std::min(position, KvRavikPwmModel::kMaxPosition)
                             : position;
        servos[moved++] = {s + 1, sent};
    }
    const std::span<const ServoPosition> movedServos(servos.data(), moved);
    record.action = actionTextOf(movedServos);
    record.bytes = BoardFrames::moveManyOf(record.time, movedServos);
    record.data = QByteArray(bytes, kFileRecordSize);
    if constexpr (std::is_same_v<Record, KvRavikPwmModel>) {
        for (const ServoPosition &servo : movedServos)
            record.setServoPosition(servo.servoId, servo.position);
    }
    return record;
}

template <typename Record>
QList<Record> recordsOf(const QByteArray &fileBytes, int slotCount, bool honoursLayoutMarker)
{
    const int count = actionCountOf(fileBytes);
    const bool velmarLayout = honoursLayoutMarker && count > 0
                              && static_cast<quint8>(fileBytes[kLayoutMarkerOffset]) == kVelmarLayout;
    QList<Record> records;
    records.reserve(count);
    const char *first = fileBytes.constData() + kActionFileHeadSize;
    for (int i = 0; i < count; ++i)
        records.append(recordAt<Record>(first + qsizetype(i) * kFileRecordSize, i, slotCount,
                                        velmarLayout));
    return records;
}

// Why a file was not opened: the system's words, or that it is no file.
QString notReadMessage(const QString &path, bool notRegular, const QString &systemWords)
{
    return KvLocalized(KV_KEY("file_unreadable"))
        .arg(shownName(path), notRegular ? KvLocalized(KV_KEY("file_reason_not_regular")) : systemWords);
}

// An action file's bytes; nothing, after telling the user why, when they
// cannot all be read. A huge file picked by mistake costs a bounded amount
// of memory.
std::optional<QByteArray> fileContents(const QString &path)
{
    FileBytes file = readFileBytes(path);
    switch (file.status) {
    case FileBytes::Status::Read:
        return std::move(file.bytes);
    case FileBytes::Status::TooLong:
        qCInfo(lcFiles) << path << "is longer than any action file";
        showTipWithMessage(KvLocalized(KV_KEY("file_damage")));
        return std::nullopt;
    case FileBytes::Status::CannotOpen:
    case FileBytes::Status::NotRegular:
    case FileBytes::Status::ReadFailed:
        break;
    }
    qCInfo(lcFiles) << "cannot read" << path << file.reason;
    showTipWithMessage(
        notReadMessage(path, file.status == FileBytes::Status::NotRegular, file.reason));
    return std::nullopt;
}

// An action file's actions; nothing when it cannot be read (told).
template <typename Record>
std::optional<QList<Record>> actionFileRecords(const QString &path)
{
    const std::optional<QByteArray> bytes = fileContents(path);
    if (!bytes)
        return std::nullopt;
    if constexpr (std::is_same_v<Record, KvRavikPwmModel>)
        return readRavikActions(*bytes);
    else
        return readActions(*bytes);
}

// The 240 bytes of servo slots of a record made in the application. A
// record of another length is brought to it, so that every record of the
// file stays 248 bytes long and the ones after it are read where they are.
QByteArray servoSlotsOf(const QByteArray &data)
{
    if (data.size() == kPositionRecordSize)
        return data;
    QByteArray slots = unusedPositionRecord();
    std::copy_n(data.constData(), std::min<qsizetype>(data.size(), kPositionRecordSize),
                slots.data());
    return slots;
}

template <typename Record>
QByteArray fileBytesOf(const QList<Record> &records)
{
    QByteArray bytes;
    bytes.reserve(kActionFileHeadSize + records.size() * kFileRecordSize);
    bytes.append(kFileTag, kFileTagSize);
    appendWord(bytes, static_cast<int>(records.size()));
    bytes.append(kActionFileHeadSize - kFileTagSize - 2, '\0');
    for (const Record &record : records) {
        if (record.data.size() == kFileRecordSize) {
            bytes.append(record.data);
            continue;
        }
        appendWord(bytes, record.time);
        bytes.append("\x55\x55\0\0\0\0", kRecordHeadSize - 2);
        bytes.append(servoSlotsOf(record.data));
    }
    return bytes;
}

// Whether the sheet gives back every action with its time; positions a
// sheet cannot hold (past 1000) make it unreadable.
template <typename Record>
bool sheetKeeps(const QList<Record> &records, const QString &sheet)
{
    const KvActionSheet::Reading<Record> back = KvActionSheet::read<Record>(sheet);
    return !back.problem && back.records.size() == records.size()
           && std::equal(records.cbegin(), records.cend(), back.records.cbegin(),
                         [](const Record &a, const Record &b) { return a.time == b.time; });
}

// The file's bytes: an action file, or a sheet for a sheet's name; nothing
// (after telling the user) when a sheet would change the actions.
template <typename Record>
std::optional<QByteArray> fileBytesFor(const QString &path, const QList<Record> &records)
{
    if (!KvSheetFile::isSheetPath(path))
        return changeToData(records);
    const QString sheet = KvActionSheet::write(records, KvSheetFile::separatorFor(path));
    if (!sheetKeeps(records, sheet)) {
        showTipWithMessage(
            KvLocalized(KV_KEY("sheet_file_not_saved")).arg(shownName(path)));
        return std::nullopt;
    }
    return sheet.toUtf8();
}

template <typename Record>
bool saveRecords(const QList<Record> &records)
{
    FilePanelRequest request;
    request.title = kSaveTitle;
    request.fileTypes = kOneFileTypes;
    request.allowsOtherTypes = true;
    const QString path = runSavePanel(request);
    if (path.isEmpty()) {
        qCInfo(lcFiles) << "save cancelled";
        return false;
    }
    const std::optional<QByteArray> bytes = fileBytesFor(path, records);
    if (!bytes)
        return false;
    const FileWrite written = writeFileAtomically(path, *bytes);
    if (written)
        return true;
    const QString reason = written.status == FileWrite::Status::NotRegular
                               ? KvLocalized(KV_KEY("file_reason_not_regular"))
                               : written.reason;
    showTipWithMessage(
        KvLocalized(KV_KEY("file_not_saved")).arg(shownName(path), reason));
    return false;
}

// A sheet's actions, or none after telling the user why.
template <typename Record>
QList<Record> sheetRecords(const QString &path)
{
    const QString name = shownName(path);
    const KvSheetFile::Text file = KvSheetFile::read(path);
    switch (file.status) {
    case KvSheetFile::Text::Status::Read:
        break;
    case KvSheetFile::Text::Status::CannotOpen:
    case KvSheetFile::Text::Status::NotRegular:
    case KvSheetFile::Text::Status::ReadFailed:
        showTipWithMessage(notReadMessage(
            path, file.status == KvSheetFile::Text::Status::NotRegular, file.reason));
        return {};
    case KvSheetFile::Text::Status::NotText:
        showTipWithMessage(KvLocalized(KV_KEY("sheet_file_not_text"))
                               .arg(name, QString::number(file.row), file.encoding));
        return {};
    case KvSheetFile::Text::Status::TooLong:
        showTipWithMessage(KvLocalized(KV_KEY("sheet_file_unreadable")).arg(name));
        return {};
    }
    KvActionSheet::Reading<Record> reading = KvActionSheet::read<Record>(file.text);
    if (reading.problem) {
        showTipWithMessage(KvLocalized(KV_KEY("sheet_file_refused"))
                               .arg(name, KvActionSheet::message(*reading.problem)));
        return {};
    }
    if (reading.records.isEmpty())
        showTipWithMessage(KvLocalized(KV_KEY("sheet_file_empty")).arg(name));
    return std::move(reading.records);
}

template <typename Record>
OpenedActionFiles<Record> openActionFiles(bool multiple)
{
    FilePanelRequest request;
    request.title = kOpenTitle;
    // A batch takes action files only; one file may be a sheet.
    request.fileTypes = multiple ? QStringList{kActionFileType} : kOneFileTypes;
    request.allowsMultipleSelection = multiple;
    request.presetName = kPresetName;
    const QStringList paths = runOpenPanel(request);

    OpenedActionFiles<Record> opened;
    if (paths.isEmpty())
        return opened;
    if (!multiple && paths.size() == 1) {
        opened.path = paths.first();
        opened.records = KvSheetFile::isSheetPath(opened.path)
                             ? sheetRecords<Record>(opened.path)
                             : actionFileRecords<Record>(opened.path).value_or(QList<Record>());
        return opened;
    }
    // A name that gives no group is reported rather than dropped unseen.
    bool misnamed = false;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        if (!groupNumberOfName(name)) {
            misnamed = true;
            continue;
        }
        // One that cannot be read is told and left out, as a misnamed one is.
        std::optional<QList<Record>> records = actionFileRecords<Record>(path);
        if (!records)
            continue;
        opened.names.append(name);
        opened.groups.append(std::move(*records));
    }
    if (misnamed)
        showTipWithMessage(KvLocalized(KV_KEY("file_error")));
    return opened;
}

} // namespace

// Unbuffered, because a buffered QSaveFile commits a file cut short when the
// disk fills or a size limit strikes halfway through the write; written
// directly, the short count shows, and the old file stays.
FileWrite writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    FileWrite written;
    if (existsAsOtherThanFile(path, &written.reason)) {
        qCWarning(lcFiles) << "not written over" << path << written.reason;
        written.status = FileWrite::Status::NotRegular;
        return written;
    }
    QSaveFile file(path);
    const auto failed = [&](const char *what) {
        qCWarning(lcFiles) << what << path << file.errorString();
        written.status = FileWrite::Status::Failed;
        written.reason = file.errorString();
        return written;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed("cannot write");
    if (file.write(bytes) != bytes.size()) {
        const FileWrite result = failed("writing stopped short:");
        file.cancelWriting();
        file.commit(); // removes the unfinished copy
        return result;
    }
    if (!file.commit())
        return failed("writing failed:");
    return written;
}

QList<KvPwmModel> readActions(const QByteArray &fileBytes)
{
    return recordsOf<KvPwmModel>(fileBytes, kServoSlotCount, true);
}

QList<KvRavikPwmModel> readRavikActions(const QByteArray &fileBytes)
{
    return recordsOf<KvRavikPwmModel>(fileBytes, kRobotSlotCount, false);
}

QList<KvPwmModel> openFile(const QString &path)
{
    return actionFileRecords<KvPwmModel>(path).value_or(QList<KvPwmModel>());
}

QList<KvRavikPwmModel> openRavikFile(const QString &path)
{
    return actionFileRecords<KvRavikPwmModel>(path).value_or(QList<KvRavikPwmModel>());
}

QByteArray changeToData(const QList<KvPwmModel> &records) { return fileBytesOf(records); }

QByteArray changeToData(const QList<KvRavikPwmModel> &records) { return fileBytesOf(records); }

bool saveFileWith(const QList<KvPwmModel> &records) { return saveRecords(records); }

bool saveFileWith(const QList<KvRavikPwmModel> &records) { return saveRecords(records); }

OpenedActionFiles<KvPwmModel> openFileAllowsMultipleSelection(bool multiple)
{
    return openActionFiles<KvPwmModel>(multiple);
}

OpenedActionFiles<KvRavikPwmModel> openFileAllowsMultipleSelectionRavik(bool multiple)
{
    return openActionFiles<KvRavikPwmModel>(multiple);
}

QUrl openFileMusic()
{
    FilePanelRequest request;
    request.title = kOpenTitle;
    request.fileTypes = {QStringLiteral("wav"), QStringLiteral("aif"), QStringLiteral("aiff"),
                         QStringLiteral("au"),  QStringLiteral("mp3"), QStringLiteral("ra"),
                         QStringLiteral("rm"),  QStringLiteral("ram"), QStringLiteral("mid"),
                         QStringLiteral("rmi")};
    request.presetName = kPresetName;
    const QStringList paths = runOpenPanel(request);
    return paths.isEmpty() ? QUrl() : QUrl::fromLocalFile(paths.first());
}

std::optional<int> groupNumberOfName(const QString &displayName)
{
    const auto isMark = [](QChar c) { return c == kGroupMark || c == kTraditionalGroupMark; };
    const auto mark = std::find_if(displayName.cbegin(), displayName.cend(), isMark);
    if (mark == displayName.cend())
        return std::nullopt;
    // "wave号.rob" names no group: read as 0, it would overwrite group 0.
    const QStringView number = QStringView(displayName).left(mark - displayName.cbegin());
    if (number.isEmpty() || number.front() < u'0' || number.front() > u'9')
        return std::nullopt;
    const int group = NumberText::leadingInt(number);
    if (group > kMaxActionGroup)
        return std::nullopt;
    return group;
}

// One row a side: servos 1 to 8 at the right, 9 to 16 at the left.
// clang-format off
const std::array<QPoint, BoardLimits::kRobotServoCount> &returnVelmarxy()
{
    static constexpr std::array<QPoint, BoardLimits::kRobotServoCount> places = {{
        {734, 572}, {669, 492}, {667, 412}, {666, 331}, {618, 250}, {694, 170}, {661, 89}, {618, 9},
        {238, 572}, {289, 492}, {287, 412}, {287, 331}, {327, 250}, {248, 170}, {287, 89}, {332, 8},
    }};
    return places;
}
// clang-format on

} // namespace KvTools
