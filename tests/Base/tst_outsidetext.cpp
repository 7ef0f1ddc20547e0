/*
 * Tests OutsideText, which prepares text from outside the program for a terminal. escaped turns
 * control characters, bidi and line separators and lone surrogates into backslash escapes, doubles
 * backslashes and cuts long text with an ellipsis; quoted wraps the escaped text in curly quotes;
 * oneLine escapes a whole message while parts already quoted keep their form.
 */
#include "Base/OutsideText.h"

#include <QTest>

class TestOutsideText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapesWhatWouldSteerTheTerminal_data();
    void escapesWhatWouldSteerTheTerminal();
    void cutsLongTextAtWholeCharacters();
    void oneLineEscapesOnlyWhatWouldSteerTheTerminal();
};

void TestOutsideText::escapesWhatWouldSteerTheTerminal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Each row pairs raw text with the exact form it must be shown in.
    QTest::newRow("plain") << "ID:7"
                           << "ID:7";
    QTest::newRow("colour escape") << "\x1b[31mRED"
                                   << "\\e[31mRED";
    QTest::newRow("newlines") << "a\nb\r\nc"
                              << "a\\nb\\r\\nc";
    QTest::newRow("tab") << "a\tb"
                         << "a\\tb";
    QTest::newRow("nul and delete") << QString(QChar(0)) + "x\x7f"
                                    << "\\x00x\\x7f";
    QTest::newRow("C1 control") << QString(QChar(0x9b)) + "2J"
                                << "\\x9b2J";
    QTest::newRow("bidi override") << QString(QChar(0x202e)) + "txt.exe"
                                   << "\\u202etxt.exe";
    QTest::newRow("line separator") << QString(QChar(0x2028)) << "\\u2028";
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << "\\ud800";
    // A literal backslash is doubled so it cannot be read as the start of an escape.
    QTest::newRow("backslash kept apart from escapes") << "\\e"
                                                       << "\\\\e";
    // Printable non-ASCII text passes unchanged, including an emoji stored as a surrogate pair.
    QTest::newRow("Chinese and emoji kept") << "号🤖"
                                            << "号🤖";
}

void TestOutsideText::escapesWhatWouldSteerTheTerminal()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(OutsideText::escaped(text), shown);
    // quoted is the escaped text between curly quotes.
    QCOMPARE(OutsideText::quoted(text), u'“' + shown + u'”');
}

void TestOutsideText::cutsLongTextAtWholeCharacters()
{
    const QString huge(100000, u'k');
    const QString shown = OutsideText::escaped(huge);
    // kLongestShown characters plus one ellipsis.
    QCOMPARE(shown.size(), OutsideText::kLongestShown + 1);
    QVERIFY(shown.endsWith(u'…'));
    // 80 characters are under the limit and come back uncut.
    QCOMPARE(OutsideText::escaped(QString(80, u'k')), QString(80, u'k'));
    // An emoji at the cut stays whole.
    const QString emoji = QString(2, u'a') + QStringLiteral("🤖🤖");
    // With a limit of 3, the characters are a, a and the emoji, whose two UTF-16 units stay
    // together, then the ellipsis; the second emoji is cut.
    QCOMPARE(OutsideText::escaped(emoji, 3), QStringLiteral("aa🤖…"));
}

// A message already holding escaped parts keeps them as they are, whole.
void TestOutsideText::oneLineEscapesOnlyWhatWouldSteerTheTerminal()
{
    const QString shownPart = OutsideText::quoted(QStringLiteral("a\nb"));
    // A quoted part holding an escaped newline, then a raw newline, a colour escape and 200 plain
    // characters.
    const QString message = QStringLiteral("cannot open ") + shownPart + QStringLiteral(": gone\n\x1b[2J") +
                            QString(200, u'x');
    // The quoted part keeps its single backslash, the raw newline and escape are escaped, and the
    // 200-character tail comes back whole, uncut.
    QCOMPARE(OutsideText::oneLine(message), QStringLiteral("cannot open “a\\nb”: gone\\n\\e[2J") +
                                                QString(200, u'x'));
}

QTEST_APPLESS_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
