#include "Api/usbHid.h"
#include "AppDelegate.h"
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/console/KvSerialPanel.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "Classes/View/window/KvTabView.h"
#include "Classes/View/window/KvWindow.h"
#include "ScriptedPresenter.h"
#include "VirtualHidBackend.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QSettings>
#include <QTest>

// What assistive tools find when they walk a screen from its top, as they
// do to list what a user can operate: every control that is shown is in the
// tree, is named for what it is and not for the value it shows, and nothing
// hidden claims the focus.
class TestAccessibilityTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void everyShownControlIsReachedAndNamed_data();
    void everyShownControlIsReachedAndNamed();
    void comboBoxesAreNamedForWhatTheyChoose_data();
    void comboBoxesAreNamedForWhatTheyChoose();

private:
    QComboBox *comboBox(const QString &which) const;

    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<ScriptedPresenter> presenter;
};

namespace {

enum Screen
{
    ConsoleTab,
    RobotTab,
    ToolTab,
};

bool isOperated(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface *face)
{
    const QObject *object = face->object();
    return QStringLiteral("role 0x%1 %2 %3 \"%4\"")
        .arg(int(face->role()), 0, 16)
        .arg(object ? QLatin1String(object->metaObject()->className()) : QLatin1String("-"),
             object ? object->objectName() : QString(), face->text(QAccessible::Name).left(40));
}

// The values a control shows: the text an assistive tool reads as its value,
// and the number of a control with a value interface.
QStringList valuesOf(QAccessibleInterface *face)
{
    QStringList values{face->text(QAccessible::Value)};
    if (QAccessibleValueInterface *value = face->valueInterface())
        values.append(value->currentValue().toString());
    values.removeAll(QString());
    return values;
}

// Walks down from a root as a screen reader does, through child() only.
class TreeWalk
{
public:
    void visit(QAccessibleInterface *face, bool shownAbove, const QString &path)
    {
        if (!face || !face->isValid() || seen.contains(face))
            return;
        seen.insert(face);
        if (face->object())
            reached.insert(face->object());
        const QAccessible::State state = face->state();
        const bool shown = shownAbove && !state.invisible;
        const QString here = path + QStringLiteral(" / ") + describe(face);
        if (!shown && state.focused)
            faults << u"hidden but focused: "_qs + here;
        if (shown && isOperated(face->role())) {
            checkName(face, here);
            ++operatedShown;
        }
        if (shown && face->role() == QAccessible::PageTab)
            pageTabs << face->text(QAccessible::Name);
        for (int i = 0; i < face->childCount(); ++i)
            visit(face->child(i), shown, here);
    }

    // Each widget the keyboard can reach on the screen must be in the tree.
    void checkReached(QWidget *root)
    {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *widget : std::as_const(widgets)) {
            if (widget->isVisible() && !widget->isWindow() &&
                (widget->focusPolicy() & Qt::TabFocus) && !reached.contains(widget))
                faults << u"not in the tree: "_qs +
                              QLatin1String(widget->metaObject()->className()) + u' ' +
                              widget->accessibleName();
        }
    }

    QStringList faults;
    QStringList pageTabs; // shown ones
    int operatedShown = 0;

private:
    void checkName(QAccessibleInterface *face, const QString &here)
    {
        const QString name = face->text(QAccessible::Name).trimmed();
        if (name.isEmpty())
            faults << u"no name: "_qs + here;
        else if (valuesOf(face).contains(name))
            faults << u"named by its value: "_qs + here;
    }

    QSet<QAccessibleInterface *> seen;
    QSet<QObject *> reached;
};

} // namespace

void TestAccessibilityTree::initTestCase()
{
    QSettings().clear();
    KvSoftStart::setMaxSpeed(0);
    KvScreen::setDeferredSetUpMs(0);
    usbHid::useBackend(std::make_unique<VirtualHidBackend>());
    delegate = std::make_unique<AppDelegate>();
    delegate->applicationDidFinishLaunching();
    delegate->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(delegate->window()));
    LanguageSelection(this).setLanguage(LanguageSelection::kEnglish);
    // An action in each console, so that its table shows a row and its play button.
    for (const int tab : {ConsoleTab, RobotTab}) {
        delegate->selectTitleIndex(tab);
        auto *console = static_cast<KvConsoleScreen *>(delegate->tabView()->widget(tab));
        QTest::mouseClick(console->controlWithTag(KvTags::kTagAddAction), Qt::LeftButton);
    }
    // Each list once opened and closed again, as after a choice.
    for (QComboBox *box : delegate->window()->findChildren<QComboBox *>()) {
        box->showPopup();
        box->hidePopup();
    }
}

void TestAccessibilityTree::init()
{
    presenter = std::make_unique<ScriptedPresenter>();
    LanguageSelection(this).setLanguage(LanguageSelection::kEnglish);
}

void TestAccessibilityTree::cleanupTestCase()
{
    presenter.reset();
    delegate.reset();
}

void TestAccessibilityTree::everyShownControlIsReachedAndNamed_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("wholeWindow");
    QTest::addColumn<int>("pageTabs"); // the top bar's, and only those
    QTest::newRow("console") << int(ConsoleTab) << false << 0;
    QTest::newRow("robot console") << int(RobotTab) << false << 0;
    // The mode selector's two segments are tabs of their own.
    QTest::newRow("servo tool") << int(ToolTab) << false << 2;
    QTest::newRow("window") << int(ConsoleTab) << true << 3;
}

void TestAccessibilityTree::everyShownControlIsReachedAndNamed()
{
    QFETCH(int, tab);
    QFETCH(bool, wholeWindow);
    QFETCH(int, pageTabs);
    delegate->selectTitleIndex(tab);
    QWidget *root =
        wholeWindow ? static_cast<QWidget *>(delegate->window()) : delegate->tabView()->widget(tab);
    QVERIFY(root->isVisible());

    TreeWalk walk;
    walk.visit(QAccessible::queryAccessibleInterface(root), true, QString());
    walk.checkReached(root);

    // One line each: a single message would be cut short.
    for (const QString &fault : std::as_const(walk.faults))
        qWarning().noquote() << fault;
    QVERIFY2(walk.faults.isEmpty(), "faults listed above");
    QVERIFY(walk.operatedShown > 20);
    QCOMPARE(walk.pageTabs.size(), pageTabs);
    for (int i = 0; wholeWindow && i < pageTabs; ++i)
        QCOMPARE(walk.pageTabs[i], delegate->viewTop()->tabTitle(i));
}

QComboBox *TestAccessibilityTree::comboBox(const QString &which) const
{
    if (which == QStringLiteral("robot group"))
        return delegate->vc1()->boxGroup();
    if (which == QStringLiteral("group"))
        return delegate->vc()->boxGroup();
    KvSerialPanel *serial = delegate->vc()->serialPanel();
    return which == QStringLiteral("port") ? serial->comBox() : serial->bpsBox();
}

void TestAccessibilityTree::comboBoxesAreNamedForWhatTheyChoose_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("nameKey");
    QTest::addColumn<bool>("opens"); // the port box is off while the USB board is connected
    QTest::newRow("action group") << int(ConsoleTab) << "group"
                                  << "action_group" << true;
    QTest::newRow("robot action group") << int(RobotTab) << "robot group"
                                        << "action_group" << true;
    QTest::newRow("serial port") << int(ConsoleTab) << "port"
                                 << "Serial Port" << false;
    QTest::newRow("baud rate") << int(ConsoleTab) << "baud"
                               << "baudrate" << true;
}

// The name says what a box chooses, in the language shown; the value is
// what it holds, also after a choice; the text field of an editable box
// has the box's name; pressing opens the list and returns at once.
void TestAccessibilityTree::comboBoxesAreNamedForWhatTheyChoose()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, nameKey);
    QFETCH(bool, opens);
    delegate->selectTitleIndex(tab);
    QComboBox *combo = comboBox(box);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Name), KvLocalized(nameKey));
    QCOMPARE(face->text(QAccessible::Value), combo->currentText());
    if (combo->count() > 1) {
        const int before = combo->currentIndex();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QVERIFY(combo->currentIndex() != before);
        QCOMPARE(face->text(QAccessible::Value), combo->currentText());
        QCOMPARE(face->text(QAccessible::Name), KvLocalized(nameKey));
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentIndex(), before);
    }

    const bool editable = combo->isEditable();
    QCOMPARE(face->childCount(), editable ? 1 : 0);
    if (editable) {
        QAccessibleInterface *editor = face->child(0);
        QCOMPARE(editor->role(), QAccessible::EditableText);
        QCOMPARE(editor->text(QAccessible::Name), KvLocalized(nameKey));
        QCOMPARE(face->focusChild(), editor);
    }

    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(combo->view()->isVisible(), opens);
    if (opens) {
        QCOMPARE(face->childCount(), editable ? 2 : 1);
        QCOMPARE(face->child(0)->object(), combo->view());
        QCOMPARE(face->indexOfChild(face->child(0)), 0);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!combo->view()->isVisible());
    }
    QCOMPARE(face->childCount(), editable ? 1 : 0);

    const QString english = face->text(QAccessible::Name);
    LanguageSelection(this).setLanguage(LanguageSelection::kSimplified);
    QVERIFY(face->text(QAccessible::Name) != english);
    QCOMPARE(face->text(QAccessible::Name), KvLocalized(nameKey));
    if (editable)
        QCOMPARE(face->child(0)->text(QAccessible::Name), KvLocalized(nameKey));
}

QTEST_MAIN(TestAccessibilityTree)
#include "tst_accessibilitytree.moc"
