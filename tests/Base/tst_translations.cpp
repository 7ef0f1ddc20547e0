/*
 * Checks the application's translation tables for three languages, both as XML source files and as
 * the compiled lookup. initTestCase parses each .ts file once into a Table, which holds its
 * id-to-text map and a list of problems, and the source-level tests read those shared tables. They
 * check well-formedness, identical key sets across languages, and that every key found in the src
 * and sim code has a text in each language. The remaining tests switch the language through
 * BundleEx::setLanguage and check BundleEx lookups, DesktopNotifier's informative text and Qt's
 * own texts. cleanupTestCase sets English back so the language chosen by the last row does not
 * outlive the run.
 */
#include "Api/DesktopNotifier.h"
#include "Base/BundleEx.h"
#include "Base/QtTranslations.h"

#include <QCoreApplication>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Each language has its own table file, and every data-driven test over languages gets one row per
// entry here.
const QStringList kLanguages{QStringLiteral("en"), QStringLiteral("zh-Hans"),
                             QStringLiteral("zh-Hant")};
// The language whose key set the others are compared against, and the one cleanupTestCase
// restores.
const QString kReferenceLanguage = QStringLiteral("en");
// Every context in every table must carry this name; a file may hold several contexts, all read
// into one map.
const QString kContextName = QStringLiteral("Localizable");
// The format marker counted in keys and texts: a key with two "%@" needs a text with exactly two.
const QString kPlaceholder = QStringLiteral("%@");
// The device name filled into the notification text; every expected sentence in
// notificationTextNamesTheDevice_data contains it as "X".
const QString kSampleName = QStringLiteral("X");

// Device kinds and events of the "came" and "went" notifications, whose
// informative text is looked up again under a key built from their texts.
const QStringList kNotificationKinds{QStringLiteral("USB-HID"), QStringLiteral("Serial Port")};
const QStringList kNotificationEvents{QStringLiteral("was connected to your Mac."),
                                      QStringLiteral("was disconnected from your Mac.")};

using Texts = QMap<QString, QString>;

// What reading one .ts file yields; a file that cannot be opened gives an empty map and a single
// problem.
struct Table
{
    // Id to translation; because QMap::insert replaces, a repeated id keeps the last text read
    // (the repeat is also listed as a problem).
    Texts texts;
    QStringList problems; // everything that makes the file unfit, in words
};

// CALYXOR_SOURCE_DIR must be defined by the build; both the tables and the scanned code are found
// relative to it.
QString sourceDir() { return QStringLiteral(CALYXOR_SOURCE_DIR); }

// For example, "zh-Hans" gives <source>/resources/translations/calyxor_zh-Hans.ts.
QString tablePath(const QString &language)
{
    return sourceDir() + QStringLiteral("/resources/translations/calyxor_%1.ts").arg(language);
}

// Called with the reader on a <message> start element; it reads the children until that message
// ends, and skipping unknown children keeps the reader at the message's level.
void readMessage(QXmlStreamReader &xml, Table &table)
{
    // The id attribute is the lookup key, and the <source> text must equal it.
    const QString id = xml.attributes().value(QStringLiteral("id")).toString();
    QString source;
    QString translation;
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("source"))
            source = xml.readElementText();
        else if (xml.name() == QStringLiteral("translation"))
            translation = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    // A missing id and a source that differs from the id are mutually exclusive reports; the
    // duplicate and empty-text checks still run either way.
    if (id.isEmpty())
        table.problems << QStringLiteral("message without id (source \"%1\")").arg(source);
    else if (source != id)
        table.problems << QStringLiteral("\"%1\": source \"%2\" differs from the id").arg(id, source);
    // Checked before the insert below, otherwise every id would look like a repeat.
    if (table.texts.contains(id))
        table.problems << QStringLiteral("\"%1\" appears twice").arg(id);
    // A whitespace-only translation counts as having no text.
    if (translation.trimmed().isEmpty())
        table.problems << QStringLiteral("\"%1\" has no text").arg(id);
    // Inserted even when problems were found, so the other tests still see the key.
    table.texts.insert(id, translation);
}

// Reads the children of one <context>: the name is checked, each message goes to readMessage, and
// anything else is skipped.
void readContext(QXmlStreamReader &xml, Table &table)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("name")) {
            const QString name = xml.readElementText();
            if (name != kContextName)
                table.problems << QStringLiteral("context \"%1\" instead of \"%2\"").arg(name, kContextName);
        } else if (xml.name() == QStringLiteral("message")) {
            readMessage(xml, table);
        } else {
            xml.skipCurrentElement();
        }
    }
}

// Parses a whole .ts file into a Table, collecting problems rather than stopping, so one failure
// message can name them all.
Table readTable(const QString &path)
{
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.problems << QStringLiteral("cannot read %1").arg(path);
        return table;
    }
    QXmlStreamReader xml(&file);
    // readNextStartElement returns false for an empty document or one that breaks before its root,
    // and a root other than TS leaves its content unread.
    if (xml.readNextStartElement() && xml.name() == QStringLiteral("TS")) {
        while (xml.readNextStartElement()) {
            if (xml.name() == QStringLiteral("context"))
                readContext(xml, table);
            else
                xml.skipCurrentElement();
        }
    } else if (!xml.hasError()) {
        table.problems << QStringLiteral("no TS element");
    }
    // An error part-way through still keeps the messages read before it, and the report carries
    // the line at which parsing stopped.
    if (xml.hasError())
        table.problems << QStringLiteral("XML error at line %1: %2")
                              .arg(xml.lineNumber())
                              .arg(xml.errorString());
    return table;
}

// The key under which a language's table must hold the informative text of
// a notification: what that language's own kind and event texts make.
QString compositeKey(const Texts &texts, const QString &kind, const QString &event)
{
    // Built from the language's own texts; QMap::value gives an empty string for an absent key, so
    // a kind without text yields a key that starts with " %@ ".
    return texts.value(kind) + u' ' + kPlaceholder + u' ' + texts.value(event);
}

// Two kinds times two events gives four keys, or fewer if two pairs happen to build the same text.
QSet<QString> compositeKeys(const Texts &texts)
{
    QSet<QString> keys;
    for (const QString &kind : kNotificationKinds) {
        for (const QString &event : kNotificationEvents)
            keys.insert(compositeKey(texts, kind, event));
    }
    return keys;
}

// Composite keys are made from each language's own texts, so they differ between languages by
// design; they are left out so that the key-set comparison only covers keys that must match.
QSet<QString> sharedKeys(const Texts &texts)
{
    QSet<QString> keys(texts.keyBegin(), texts.keyEnd());
    return keys - compositeKeys(texts);
}

// Sorted so that the failure message does not depend on QSet order.
QString joinedSorted(const QSet<QString> &keys)
{
    QStringList list(keys.cbegin(), keys.cend());
    list.sort();
    return list.join(QStringLiteral(", "));
}

QString unescaped(QString literal)
{
    literal.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    literal.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return literal;
}

// Every key written in the code, with the first file (relative to the
// repository) that uses it.
QMap<QString, QString> keysUsedInCode()
{
    // Matches KV_KEY("...") or KvLocalized(QStringLiteral("...")) with optional whitespace; group
    // 1 is the literal's contents, where \\. lets escaped quotes through. Keys passed as variables
    // or built at run time are not found. Static, so the pattern is compiled once.
    static const QRegularExpression marker(
        QStringLiteral("(?:KV_KEY|KvLocalized\\s*\\(\\s*QStringLiteral)"
                       "\\s*\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)"));
    const QDir root(sourceDir());
    QMap<QString, QString> used;
    // Headers and .cpp files under src and sim, searched recursively.
    for (const QString &folder : {QStringLiteral("src"), QStringLiteral("sim")}) {
        QDirIterator files(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            // An unreadable file is skipped without a report.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch &match : marker.globalMatch(code)) {
                const QString key = unescaped(match.captured(1));
                // Only the first file seen is kept, and "first" follows QDirIterator's order.
                if (!used.contains(key))
                    used.insert(key, root.relativeFilePath(path));
            }
        }
    }
    return used;
}

} // namespace

// The tables member is filled once in initTestCase and read by every test that checks the source
// files.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void tableIsWellFormed_data();
    void tableIsWellFormed();
    void everyLanguageHasTheSameKeys();
    void everyKeyInTheCodeHasATextInEveryLanguage();

    void lookupAnswersFromTheChosenLanguage_data();
    void lookupAnswersFromTheChosenLanguage();
    void everyEntryIsCompiled_data();
    void everyEntryIsCompiled();
    void notificationTextNamesTheDevice_data();
    void notificationTextNamesTheDevice();
    void qtOwnTextsFollowTheChosenLanguage_data();
    void qtOwnTextsFollowTheChosenLanguage();

private:
    // Language to parsed table, one entry per kLanguages item.
    QMap<QString, Table> tables;
};

void TestTranslations::initTestCase()
{
    for (const QString &language : kLanguages)
        tables.insert(language, readTable(tablePath(language)));
}

// The lookup tests leave the language of their last row set; this puts English back.
void TestTranslations::cleanupTestCase() { BundleEx::setLanguage(kReferenceLanguage); }

// One row per language, named after it; everyEntryIsCompiled_data reuses these rows.
void TestTranslations::tableIsWellFormed_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : kLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::tableIsWellFormed()
{
    QFETCH(QString, language);
    const Table &table = tables[language];
    // Parse problems are listed one per line in the failure message.
    QVERIFY2(table.problems.isEmpty(), qPrintable(table.problems.join(u'\n')));
    // A readable file with no messages fails here.
    QVERIFY(!table.texts.isEmpty());

    QStringList wrong;
    for (auto entry = table.texts.cbegin(); entry != table.texts.cend(); ++entry) {
        const QString &key = entry.key();
        const QString &text = entry.value();
        // A text used as a format must take exactly as many arguments as its
        // key promises; any other text must not look like a format.
        if (text.count(kPlaceholder) != key.count(kPlaceholder))
            wrong << QStringLiteral("\"%1\": placeholders in \"%2\"").arg(key, text);
        // Only texts are checked, not keys: the event keys in kNotificationEvents contain "Mac"
        // themselves, but their texts must not. The match is on a substring, so any word
        // containing "Mac" also fails.
        if (text.contains(QStringLiteral("Mac")))
            wrong << QStringLiteral("\"%1\": names another platform in \"%2\"").arg(key, text);
    }
    // Each notification key must exist in this table and hold exactly one "%@", where the device
    // name goes.
    for (const QString &key : compositeKeys(table.texts)) {
        if (!table.texts.contains(key))
            wrong << QStringLiteral("no notification text under \"%1\"").arg(key);
        else if (table.texts.value(key).count(kPlaceholder) != 1)
            wrong << QStringLiteral("\"%1\" must hold %@ once").arg(key);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestTranslations::everyLanguageHasTheSameKeys()
{
    // Composite keys are removed on both sides; comparing the reference language with itself
    // yields no difference.
    const QSet<QString> reference = sharedKeys(tables[kReferenceLanguage].texts);
    QStringList differences;
    for (const QString &language : kLanguages) {
        const QSet<QString> keys = sharedKeys(tables[language].texts);
        // Missing and extra keys are reported per language, sorted, in a single failure.
        if (const QSet<QString> missing = reference - keys; !missing.isEmpty())
            differences << QStringLiteral("%1 lacks: %2").arg(language, joinedSorted(missing));
        if (const QSet<QString> extra = keys - reference; !extra.isEmpty())
            differences << QStringLiteral("%1 has extra: %2").arg(language, joinedSorted(extra));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
}

void TestTranslations::everyKeyInTheCodeHasATextInEveryLanguage()
{
    // Key to the first file that uses it.
    const QMap<QString, QString> used = keysUsedInCode();
    // An empty result more likely means the source directory is wrong than that the code uses no
    // keys.
    QVERIFY2(!used.isEmpty(), "no KV_KEY found under src/ and sim/: wrong source folder?");

    QStringList missing;
    for (auto use = used.cbegin(); use != used.cend(); ++use) {
        for (const QString &language : kLanguages) {
            // Each message names the file where the key was first found, so the gap can be traced.
            if (!tables[language].texts.contains(use.key()))
                missing << QStringLiteral("\"%1\" (%2) has no %3 text").arg(use.key(), use.value(), language);
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

void TestTranslations::lookupAnswersFromTheChosenLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en cancel") << "en" << "cancel" << "Cancel";
    QTest::newRow("zh-Hans cancel") << "zh-Hans" << "cancel" << "取消";
    QTest::newRow("zh-Hant cancel") << "zh-Hant" << "cancel" << "取消";
    QTest::newRow("en comfirm") << "en" << "comfirm" << "OK";
    QTest::newRow("zh-Hans comfirm") << "zh-Hans" << "comfirm" << "确定";
    QTest::newRow("zh-Hant comfirm") << "zh-Hant" << "comfirm" << "確定";
    QTest::newRow("zh-Hans servo") << "zh-Hans" << "servo_mode" << "舵机模式";
    QTest::newRow("zh-Hant servo") << "zh-Hant" << "servo_mode" << "伺服機模式";
    // A key with no entry falls back to the key itself.
    QTest::newRow("missing key gives the key") << "zh-Hant" << "no_such_key" << "no_such_key";
}

void TestTranslations::lookupAnswersFromTheChosenLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // The language set here remains in effect for later rows and tests until something sets it
    // again.
    BundleEx::setLanguage(language);
    QCOMPARE(BundleEx::localizedStringForKey(key), expected);
}

// Same rows as tableIsWellFormed.
void TestTranslations::everyEntryIsCompiled_data() { tableIsWellFormed_data(); }

// The compiled table must answer every entry of its source with that text,
// or an id that lrelease dropped or garbled would show up as a raw key.
void TestTranslations::everyEntryIsCompiled()
{
    QFETCH(QString, language);
    BundleEx::setLanguage(language);
    const Texts &texts = tables[language].texts;
    QVERIFY(!texts.isEmpty());
    QStringList wrong;
    for (auto entry = texts.cbegin(); entry != texts.cend(); ++entry) {
        // Compared with the text parsed from the .ts source, so any difference between source and
        // compiled table shows up.
        const QString found = BundleEx::localizedStringForKey(entry.key());
        if (found != entry.value())
            wrong << QStringLiteral("\"%1\" gives \"%2\"").arg(entry.key(), found);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// The kind and event strings here are the same literals as kNotificationKinds and
// kNotificationEvents.
void TestTranslations::notificationTextNamesTheDevice_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("expected");
    const QString board = QStringLiteral("USB-HID");
    const QString port = QStringLiteral("Serial Port");
    const QString came = QStringLiteral("was connected to your Mac.");
    const QString went = QStringLiteral("was disconnected from your Mac.");
    // A row a case, the sentence the user reads under it.
    // clang-format off
    QTest::newRow("en, board came") << "en" << board << came
        << QStringLiteral("The controller board X was connected to your computer.");
    QTest::newRow("en, board went") << "en" << board << went
        << QStringLiteral("The controller board X was disconnected from your computer.");
    QTest::newRow("en, port came") << "en" << port << came
        << QStringLiteral("The serial port X was connected to your computer.");
    QTest::newRow("en, port went") << "en" << port << went
        << QStringLiteral("The serial port X was disconnected from your computer.");
    QTest::newRow("zh-Hans, board came") << "zh-Hans" << board << came
        << QStringLiteral("控制板 X 已连接到您的电脑。");
    QTest::newRow("zh-Hans, board went") << "zh-Hans" << board << went
        << QStringLiteral("控制板 X 已从您的电脑断开。");
    QTest::newRow("zh-Hans, port came") << "zh-Hans" << port << came
        << QStringLiteral("串口设备 X 已连接到您的电脑。");
    QTest::newRow("zh-Hans, port went") << "zh-Hans" << port << went
        << QStringLiteral("串口设备 X 已从您的电脑断开。");
    QTest::newRow("zh-Hant, board came") << "zh-Hant" << board << came
        << QStringLiteral("控制板 X 已連線到您的電腦。");
    QTest::newRow("zh-Hant, board went") << "zh-Hant" << board << went
        << QStringLiteral("控制板 X 已從您的電腦中斷連線。");
    QTest::newRow("zh-Hant, port came") << "zh-Hant" << port << came
        << QStringLiteral("序列埠裝置 X 已連線到您的電腦。");
    QTest::newRow("zh-Hant, port went") << "zh-Hant" << port << went
        << QStringLiteral("序列埠裝置 X 已從您的電腦中斷連線。");
    // clang-format on
}

// The informative text is looked up again under a key made of the kind's
// and the event's texts: without that entry the user would read the bare
// format, filled ("USB-HID X was connected to your computer.").
void TestTranslations::notificationTextNamesTheDevice()
{
    QFETCH(QString, language);
    QFETCH(QString, kind);
    QFETCH(QString, event);
    QFETCH(QString, expected);
    BundleEx::setLanguage(language);
    // kSampleName "X" is passed as the device name, which is why every expected sentence contains
    // " X ".
    QCOMPARE(DesktopNotifier::informativeText(kind, event, kSampleName), expected);
}

// lookIn and cancel are the expected translations of two strings that come from Qt's own tables,
// not the application's.
void TestTranslations::qtOwnTextsFollowTheChosenLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("cancel");
    // Back to English in the last row: the table is removed, not only replaced.
    QTest::newRow("zh-Hans") << "zh-Hans" << QStringLiteral("查找范围：") << QStringLiteral("取消");
    QTest::newRow("zh-Hant") << "zh-Hant" << QStringLiteral("尋找於：") << QStringLiteral("取消");
    QTest::newRow("en") << "en" << QStringLiteral("Look in:") << QStringLiteral("Cancel");
}

void TestTranslations::qtOwnTextsFollowTheChosenLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, lookIn);
    QFETCH(QString, cancel);
    BundleEx::setLanguage(language);
    // follow() must return true for the rest of the test to be meaningful; the message points to
    // the package that provides Qt's tables.
    QVERIFY2(QtTranslations::follow(),
             "Qt's own tables are missing: scripts/bootstrap installs qt6-translations-l10n");
    // The QFileDialog context comes only from Qt's tables, so this shows that they follow the
    // chosen language.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

// A QCoreApplication is enough, since no widget is created.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
