/*
 * Qt Test suite for the application's custom controls: number-entry filtering, image-and-title
 * button layout, hover colouring and tooltips, text centring, checkbox and dash-line geometry,
 * caption sizing, the sliding reminder label, and accessible names and roles. Helpers in the
 * anonymous namespace send synthetic enter and leave events, render a widget off screen and query
 * QAccessible. Data-driven slots pair a _data function, which builds rows with addColumn and
 * newRow, with a body that reads each row through QFETCH. Every slot runs between init and
 * cleanup, which restore English and UILabel's static timings so that no test leaks state into the
 * next one.
 */
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/button/KvButton.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/checkbox/VAColorCheckbox.h"
#include "Classes/View/dashline/KvDashLineView.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/editbox/BRNumberFormatter.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/text/KvBaseTextFieldCell.h"
#include "Classes/View/text/KvTextField.h"
#include "Classes/View/text/UILabel.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using namespace std::chrono_literals;

const QString kSquarePicture = QStringLiteral("download");

// Sets the language and then emits the change notification with no sender, so widgets that already
// exist retitle themselves; titlesFollowLanguage relies on that emission reaching controls built
// before the switch.
void switchLanguage(const QString &code)
{
    BundleEx::setLanguage(code);
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(nullptr);
}

// Sends a QEnterEvent synchronously at local point (2, 2), with the global position mapped from
// it, so hover handlers have run before the next statement without a real mouse or an event loop.
void enter(QWidget *widget)
{
    const QPointF inside(2, 2);
    QEnterEvent event(inside, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &event);
}

// A plain Leave event carries no position, so none is needed to end the hover.
void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// The widget drawn alone onto a transparent image.
QImage render(QWidget *widget)
{
    // Premultiplied ARGB keeps an alpha channel to read back, and the transparent fill leaves
    // unpainted pixels at alpha 0, so alpha checks measure only what the widget paints.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The empty offset and region render the whole widget at the origin, and DrawChildren without
    // DrawWindowBackground leaves out the palette background.
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    // With no interface this yields an empty string, so comparisons fail instead of dereferencing
    // null.
    return iface ? iface->text(QAccessible::Name) : QString();
}

QAccessible::Role accessibleRole(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    // NoRole is the fallback when no interface exists, which no accessibility row expects.
    return iface ? iface->role() : QAccessible::NoRole;
}

// Makes a control in parent and says what assistive tools should call it.
using ControlMaker = std::function<QWidget *(QWidget *parent, QString *expectedName)>;

} // namespace

// These declarations let the std::function and the role enum be used as QTest columns and read
// back with QFETCH.
Q_DECLARE_METATYPE(ControlMaker)
Q_DECLARE_METATYPE(QAccessible::Role)

class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void numberFormatter_data();
    void numberFormatter();
    void signedNumberFormatter_data();
    void signedNumberFormatter();
    void numberFieldTyping();
    void numberFieldTakesReturnWithProgramText();

    void imageTitleLayout_data();
    void imageTitleLayout();
    void imageButtonHoverOpacity();
    void whiteImageButtonHoverColours();
    void greyImageButtonTitleIsDark();
    void plainButtonHover();
    void disabledButtonIgnoresHover();
    void toolTipsByTag_data();
    void toolTipsByTag();
    void titlesFollowLanguage();

    void textCentring_data();
    void textCentring();
    void checkboxGeometry_data();
    void checkboxGeometry();
    void dashLine_data();
    void dashLine();
    void captionHeight_data();
    void captionHeight();

    void labelSetMoveWithoutActionsOnlyHides();
    void labelSlidesAndReturnsHome();

    void accessibility_data();
    void accessibility();
    void fieldTakesNameFromItsLabel();
};

void TestControls::init()
{
    // Only the language is set here, without the notification, because each test creates its
    // widgets afterwards.
    BundleEx::setLanguage(QStringLiteral("en"));
}

// The UILabel delay and slide duration are static and shared by every label, so they go back to
// the class defaults after the label tests shorten them.
void TestControls::cleanup()
{
    switchLanguage(QStringLiteral("en"));
    UILabel::setMoveDelay(UILabel::kMoveDelay);
    UILabel::setSlideDuration(UILabel::kSlideDuration);
}

void TestControls::numberFormatter_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("partial");
    QTest::addColumn<quint64>("max");
    QTest::addColumn<bool>("accepted");

    // The rows show the rule: partial is the proposed text and original is the text before the
    // edit. New input must be ASCII digits no greater than max, while an edit that only deletes
    // characters, or changes nothing, is accepted even from negative program-set text.
    const quint64 forty = 40;
    QTest::newRow("digit within max") << "4" << "40" << forty << true;
    QTest::newRow("above max") << "4" << "41" << forty << false;
    QTest::newRow("minus sign") << "" << "-" << forty << false;
    QTest::newRow("letter") << "1" << "1a" << forty << false;
    // A digit from another script is refused, so only ASCII digits count.
    QTest::newRow("other script digit") << "" << QStringLiteral("\u0663") << forty << false;
    QTest::newRow("delete a digit") << "40" << "4" << forty << true;
    QTest::newRow("empty it") << "40" << "" << forty << true;
    QTest::newRow("delete from a negative speed") << "-500" << "-50" << forty << true;
    // Deleting inside a value is accepted even when the result, "-00", would not be accepted as
    // typed input.
    QTest::newRow("delete inside") << "-500" << "-00" << forty << true;
    QTest::newRow("unchanged") << "-500" << "-500" << forty << true;
    // Same length as the original, so this is treated as new input, checked against max, and
    // rejected.
    QTest::newRow("typed over a selection above max") << "40" << "41" << forty << false;
    // A shorter result that cannot be reached by deleting characters is also checked as new input.
    QTest::newRow("letter over a selection") << "12" << "x" << forty << false;
    // kDefaultMax admits the largest qint64 value, and the next row shows that one more is
    // refused.
    QTest::newRow("largest by default")
        << "" << "9223372036854775807" << BRNumberFormatter::kDefaultMax << true;
    QTest::newRow("beyond default")
        << "" << "9223372036854775808" << BRNumberFormatter::kDefaultMax << false;
    // Twenty digits exceed quint64 even with max at its limit, so overflow has to be rejected
    // rather than wrapped.
    QTest::newRow("beyond 64 bits")
        << "" << "99999999999999999999" << std::numeric_limits<quint64>::max() << false;
}

void TestControls::numberFormatter()
{
    QFETCH(QString, original);
    QFETCH(QString, partial);
    QFETCH(quint64, max);
    QFETCH(bool, accepted);

    BRNumberFormatter formatter;
    // Only max is set, so min keeps its default, under which the minus-sign row shows that a lone
    // sign is refused.
    formatter.max = max;
    QCOMPARE(formatter.isPartialStringValid(partial, original), accepted);
}

void TestControls::signedNumberFormatter_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("partial");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<bool>("accepted");
    const qint64 lowest = std::numeric_limits<qint64>::min();
    // With a negative min, a lone sign is accepted as the start of a number.
    QTest::newRow("the sign first") << "" << "-" << qint64(-1000) << true;
    QTest::newRow("a negative speed") << "-30" << "-300" << qint64(-1000) << true;
    QTest::newRow("the slowest backwards") << "-100" << "-1000" << qint64(-1000) << true;
    QTest::newRow("below min") << "-100" << "-1001" << qint64(-1000) << false;
    // max is fixed at 1000 in the body, so 1001 is refused.
    QTest::newRow("above max") << "100" << "1001" << qint64(-1000) << false;
    // Replacing "-500" with "5" is checked as new input, and 5 lies within range.
    QTest::newRow("typed over a negative") << "-500" << "5" << qint64(-1000) << true;
    QTest::newRow("two signs") << "-" << "--" << qint64(-1000) << false;
    QTest::newRow("a sign after digits") << "3" << "3-" << qint64(-1000) << false;
    QTest::newRow("a plus sign") << "" << "+" << qint64(-1000) << false;
    QTest::newRow("a letter after the sign") << "-" << "-a" << qint64(-1000) << false;
    // When min is 0, negative input cannot begin.
    QTest::newRow("no sign at min 0") << "" << "-" << qint64(0) << false;
    // The full qint64 minimum is accepted; the next row goes one lower, overflows, and is refused.
    QTest::newRow("the lowest of 64 bits")
        << "" << "-9223372036854775808" << lowest << true;
    QTest::newRow("below 64 bits") << "" << "-9223372036854775809" << lowest << false;
}

void TestControls::signedNumberFormatter()
{
    QFETCH(QString, original);
    QFETCH(QString, partial);
    QFETCH(qint64, min);
    QFETCH(bool, accepted);

    BRNumberFormatter formatter;
    // Every row shares this max, which gives the "above max" row its bound.
    formatter.max = 1000;
    formatter.min = min;
    QCOMPARE(formatter.isPartialStringValid(partial, original), accepted);
}

void TestControls::numberFieldTyping()
{
    BRNumberField field;
    field.setMax(40);
    field.show();

    // Key clicks pass through the field's filter: "4" is kept, and "41" would exceed 40, so the
    // second key is dropped.
    QTest::keyClicks(&field, QStringLiteral("41"));
    QCOMPARE(field.text(), QStringLiteral("4"));

    field.clear();
    QTest::keyClicks(&field, QStringLiteral("-"));
    // A sign is refused outright, leaving the field empty.
    QCOMPARE(field.text(), QString());

    field.setText(QStringLiteral("40"));
    // Moves the cursor to the end without selecting, so Backspace deletes the last digit.
    field.end(false);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), QStringLiteral("4"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Deleting the last remaining digit leaves "0" in the field rather than an empty one.
    QCOMPARE(field.text(), QStringLiteral("0"));
}

void TestControls::numberFieldTakesReturnWithProgramText()
{
    // The speed field gets negative values from its slider; Return must
    // still send the command.
    BRNumberField field;
    field.setMax(1000);
    field.show();
    // setText bypasses the typing filter, so the field holds a negative value even though no min
    // is set.
    field.setText(QStringLiteral("-500"));
    QSignalSpy returns(&field, &QLineEdit::returnPressed);

    // QLineEdit emits returnPressed only when its input counts as acceptable, so the field has to
    // accept program-set text.
    QTest::keyClick(&field, Qt::Key_Return);

    QCOMPARE(returns.count(), 1);
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Backspace from the end is a pure deletion, so it stays allowed on the negative value.
    QCOMPARE(field.text(), QStringLiteral("-50"));
}

void TestControls::imageTitleLayout_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<QRectF>("image");
    QTest::addColumn<QRectF>("title");

    // A 160 x 36 button with a 60 x 17 title.
    const QSizeF square(16, 16);
    // The width left after the 60-wide title and the 28-wide image is split into seven gaps: 72 /
    // 7 ≈ 10.29. The image starts at 3g ≈ 30.86 and the title at 4g + 28 ≈ 69.14, so 3g + 28 + g +
    // 60 + 3g adds up to 160.
    const qreal g = (160.0 - 60 - 28) / 7;
    QTest::newRow("0 image left") << qint64(0) << square << 4.0 << QRectF(3 * g, 4, 28, 28)
                                  << QRectF(4 * g + 28, 8.5, 60, 17);
    // In the stacked types, items are centred across the width: the image at (160 − 10) / 2 = 75
    // and the title at (160 − 60) / 2 = 50.
    QTest::newRow("1 image above") << qint64(1) << square << 3.0 << QRectF(75, 3, 10, 10)
                                   << QRectF(50, 13, 60, 17);
    // Type 2 mirrors type 0: the image's right edge sits 3g from the right, and the title starts
    // at 3g.
    QTest::newRow("2 image right") << qint64(2) << square << 4.0
                                   << QRectF(160 - 3 * g - 28, 4, 28, 28)
                                   << QRectF(3 * g, 8.5, 60, 17);
    QTest::newRow("3 title above") << qint64(3) << square << 3.0 << QRectF(75, 23, 10, 10)
                                   << QRectF(50, 3, 60, 17);
    // A 32 x 16 picture scaled to height 28 keeps its 2:1 ratio, so it is 56 wide, leaving (160 −
    // 60 − 56) / 7 for each gap.
    const qreal wideGap = (160.0 - 60 - 56) / 7;
    QTest::newRow("wide picture keeps its aspect")
        << qint64(0) << QSizeF(32, 16) << 4.0 << QRectF(3 * wideGap, 4, 56, 28)
        << QRectF(4 * wideGap + 56, 8.5, 60, 17);
    // An empty picture size gives a zero-sized image, and the seven gaps share the full 100 left
    // beside the title.
    QTest::newRow("no picture") << qint64(0) << QSizeF() << 4.0 << QRectF(3 * 100.0 / 7, 4, 0, 0)
                                << QRectF(4 * 100.0 / 7, 8.5, 60, 17);
}

void TestControls::imageTitleLayout()
{
    QFETCH(qint64, type);
    QFETCH(QSizeF, picture);
    QFETCH(qreal, top);
    QFETCH(QRectF, image);
    QFETCH(QRectF, title);

    // layoutFor is static, so the geometry is checked without building a widget.
    const auto layout =
        KvImageTitleButton::layoutFor(type, QSizeF(160, 36), QSizeF(60, 17), picture);

    // Gaps are sevenths, which floating point cannot store exactly, so rectangles are compared
    // within a tolerance instead of with exact equality.
    const auto near = [](const QRectF &a, const QRectF &b) {
        constexpr qreal kTolerance = 1e-4;
        return std::abs(a.x() - b.x()) < kTolerance && std::abs(a.y() - b.y()) < kTolerance &&
               std::abs(a.width() - b.width()) < kTolerance &&
               std::abs(a.height() - b.height()) < kTolerance;
    };
    QCOMPARE(layout.top, top);
    // On failure, QVERIFY2 prints the actual rectangle.
    QVERIFY2(near(layout.image, image), qPrintable(QDebug::toString(layout.image)));
    QVERIFY2(near(layout.title, title), qPrintable(QDebug::toString(layout.title)));
}

void TestControls::imageButtonHoverOpacity()
{
    KvImageTitleButton button(QRect(0, 0, 160, 36), KV_KEY("read"), kSquarePicture, 5003);
    const QPoint layerOnly(2, 18); // left of the picture, right of the corner
    // At rest the layer is fully opaque at this point.
    QCOMPARE(qAlpha(render(&button).pixel(layerOnly)), 255);

    enter(&button);
    QVERIFY(button.hover()->touch);
    QCOMPARE(button.hover()->opacity(), 0.8);
    QCOMPARE(button.hover()->layerColor(), KvHoverBehaviour::kOrange);
    // Hover opacity 0.8 gives an alpha of 0.8 × 255 = 204, with one unit allowed for rounding.
    QVERIFY(std::abs(qAlpha(render(&button).pixel(layerOnly)) - 204) <= 1);

    leave(&button);
    QVERIFY(!button.hover()->touch);
    QCOMPARE(button.hover()->opacity(), 1.0);
    QCOMPARE(qAlpha(render(&button).pixel(layerOnly)), 255);
}

void TestControls::whiteImageButtonHoverColours()
{
    // The trailing true, passed after a null parent, selects the variant with a white layer and a
    // black title.
    KvImageTitleButton button(QRect(0, 0, 160, 36), KV_KEY("read"), kSquarePicture, 5003,
                              nullptr, true);
    QCOMPARE(button.hover()->layerColor(), KvHoverBehaviour::kWhite);
    QCOMPARE(button.titleColor(), QColor(Qt::black));

    enter(&button);
    QCOMPARE(button.hover()->layerColor(), KvHoverBehaviour::kOrange);
    QCOMPARE(button.titleColor(), QColor(Qt::white));
    // Unlike the default variant, which dims to 0.8, this one keeps full opacity on hover and
    // signals it by colour.
    QCOMPARE(button.hover()->opacity(), 1.0);

    leave(&button);
    QCOMPARE(button.hover()->layerColor(), KvHoverBehaviour::kWhite);
    QCOMPARE(button.titleColor(), QColor(Qt::black));
}

// On a grey layer (unusable, or busy) a white title could not be read.
void TestControls::greyImageButtonTitleIsDark()
{
    KvImageTitleButton button(QRect(0, 0, 160, 36), KV_KEY("read"), kSquarePicture, 5003);
    QCOMPARE(button.titleColor(), QColor(Qt::white));
    // setUsable(false) also disables the widget and swaps in the unusable layer colour, so the
    // title turns black.
    button.setUsable(false);
    QVERIFY(!button.isEnabled());
    QCOMPARE(button.hover()->layerColor(), KvImageTitleButton::kUnusableColor);
    QCOMPARE(button.titleColor(), QColor(Qt::black));
    button.setUsable(true);
    // Becoming usable again restores the orange layer and the white title.
    QCOMPARE(button.hover()->layerColor(), KvHoverBehaviour::kOrange);
    QCOMPARE(button.titleColor(), QColor(Qt::white));
}

void TestControls::plainButtonHover()
{
    QWidget parent;
    QPushButton *button = KvViewInit::buttonWithTitle(KV_KEY("read"), 5003, &parent);
    button->resize(110, 20);
    // of finds the behaviour the factory attached to the button; the test stops here if none is
    // found.
    KvHoverBehaviour *hover = KvHoverBehaviour::of(button);
    QVERIFY(hover);
    // Pixels are compared exactly, so the layer must paint these points opaque and without
    // blending.
    QCOMPARE(render(button).pixel(55, 10), KvHoverBehaviour::kWhite.rgba());

    enter(button);
    QCOMPARE(hover->titleColor(), QColor(Qt::white));
    QCOMPARE(render(button).pixel(3, 10), KvHoverBehaviour::kOrange.rgba());

    leave(button);
    QCOMPARE(hover->titleColor(), QColor(Qt::black));
    QCOMPARE(render(button).pixel(3, 10), KvHoverBehaviour::kWhite.rgba());
}

void TestControls::disabledButtonIgnoresHover()
{
    KvImageTitleButton button(QRect(0, 0, 160, 36), KV_KEY("set"), kSquarePicture, 5002);
    // Tag 8001 has a tooltip when enabled, as the "motors off" row shows, which makes the missing
    // tooltip here meaningful.
    KvTag::set(&button, 8001);
    button.setEnabled(false);

    enter(&button);

    QVERIFY(!button.hover()->touch);
    QCOMPARE(button.hover()->opacity(), 1.0);
    QVERIFY(button.toolTip().isEmpty());
}

void TestControls::toolTipsByTag_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("tipKey");
    // Each tag maps to the key of a localized tooltip, and tag 8002 has none.
    QTest::newRow("read deviations") << 2001 << KV_KEY("read_dev_tips");
    QTest::newRow("save deviations") << 2002 << KV_KEY("save_dev_tips");
    QTest::newRow("reset deviations") << 2003 << KV_KEY("reset_dev_tips");
    QTest::newRow("motors off") << 8001 << KV_KEY("motor_off_tips");
    QTest::newRow("other") << 8002 << QString();
}

void TestControls::toolTipsByTag()
{
    QFETCH(int, tag);
    QFETCH(QString, tipKey);

    // A KvButton does not react to hovering, but still explains itself.
    KvButton button(KV_KEY("motor_off"), tag);
    // allowTouch is off for KvButton, yet touch is still set on enter exactly when the tag has a
    // tooltip.
    QVERIFY(!button.hover()->allowTouch);

    enter(&button);

    const QString tip = tipKey.isEmpty() ? QString() : KvLocalized(tipKey);
    QCOMPARE(button.toolTip(), tip);
    QCOMPARE(button.hover()->touch, !tipKey.isEmpty());
    // The tag changes only the tooltip, never the title.
    QCOMPARE(button.text(), KvLocalized(KV_KEY("motor_off")));
}

void TestControls::titlesFollowLanguage()
{
    QWidget parent;
    QPushButton *plain = KvViewInit::buttonWithTitle(KV_KEY("read"), 1, &parent);
    KvImageTitleButton image(QRect(0, 0, 160, 36), KV_KEY("set"), kSquarePicture, 2, &parent);
    KvButton button(KV_KEY("default"), 8001, &parent);
    // Entering first creates the tooltip before the switch, so the test can check that it is
    // re-localized.
    enter(&button);

    switchLanguage(QStringLiteral("zh-Hans"));

    QCOMPARE(plain->text(), KvLocalized(KV_KEY("read")));
    // Guards against KvLocalized returning the English text, which would let the comparison above
    // pass even if the titles had not changed.
    QVERIFY(plain->text() != QStringLiteral("Read"));
    QCOMPARE(image.text(), KvLocalized(KV_KEY("set")));
    QCOMPARE(accessibleName(&image), KvLocalized(KV_KEY("set")));
    // The tooltip follows the tag 8001, not the button's "default" title.
    QCOMPARE(button.toolTip(), KvLocalized(KV_KEY("motor_off_tips")));

    // Changing the title afterwards must update the accessible name as well.
    image.setMyTitle(KV_KEY("read"));
    QCOMPARE(accessibleName(&image), KvLocalized(KV_KEY("read")));
}

void TestControls::textCentring_data()
{
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("ascent");
    QTest::addColumn<qreal>("descent");
    QTest::addColumn<qreal>("offset");
    // The rows fit floor((height − ascent − descent) / 2) − 1; for example, 22 − 12 − 3 = 7, half
    // is 3.5, the floor is 3, and minus 1 gives 2.
    QTest::newRow("value field") << 22.0 << 12.0 << 3.0 << 2.0;
    QTest::newRow("fractions round down") << 21.0 << 12.4 << 3.1 << 1.0;
    QTest::newRow("tall box") << 100.0 << 12.0 << 3.0 << 41.0;
    // When the box is shorter than the text, the offset goes negative.
    QTest::newRow("box lower than the text") << 10.0 << 12.0 << 3.0 << -4.0;
}

void TestControls::textCentring()
{
    QFETCH(qreal, height);
    QFETCH(qreal, ascent);
    QFETCH(qreal, descent);
    QFETCH(qreal, offset);

    QCOMPARE(KvBaseTextFieldCell::verticalOffset(height, ascent, descent), offset);
    // The frame is placed away from the origin, so the insets are checked as relative to its top
    // and bottom, with x and width unchanged.
    const QRectF frame(5, 7, 70, height);
    // The frame is inset by two more than the offset, and with the offset of -4 this becomes -2,
    // which enlarges the frame.
    const qreal inset = offset + 2;
    QCOMPARE(KvBaseTextFieldCell::adjustedFrameToVerticallyCenterText(frame, ascent, descent),
             frame.adjusted(0, inset, 0, -inset));
}

void TestControls::checkboxGeometry_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QPolygonF>("tick");
    // The box is 12 x 12 at x 1, and each tick point sits the same distance below the box top in
    // both rows (6, 9 and 2), with x fixed at 3, 6 and 11.
    QTest::newRow("20 high") << QSizeF(100, 20) << QRectF(1, 4, 12, 12)
                             << QPolygonF{{3, 10}, {6, 13}, {11, 6}};
    QTest::newRow("servo box, 16 high") << QSizeF(46, 16) << QRectF(1, 0, 12, 12)
                                        << QPolygonF{{3, 6}, {6, 9}, {11, 2}};
}

void TestControls::checkboxGeometry()
{
    QFETCH(QSizeF, size);
    QFETCH(QRectF, box);
    QFETCH(QPolygonF, tick);
    QCOMPARE(VAColorCheckbox::boxRect(size), box);
    QCOMPARE(VAColorCheckbox::checkStroke(size), tick);
}

void TestControls::dashLine_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QLineF>("line");
    // The line runs through pixel centres, 0.5 inside the edge, so a one-pixel pen covers a single
    // row.
    QTest::newRow("horizontal") << QSizeF(100, 1) << QLineF(0, 0.5, 100, 0.5);
    QTest::newRow("horizontal, along the bottom") << QSizeF(100, 5) << QLineF(0, 4.5, 100, 4.5);
    // Tall views draw the line from the bottom edge up to the top.
    QTest::newRow("vertical, from the bottom up") << QSizeF(1, 50) << QLineF(0.5, 50, 0.5, 0);
    // When width equals height, the view counts as wide and draws along its bottom row.
    QTest::newRow("square counts as wide") << QSizeF(10, 10) << QLineF(0, 9.5, 10, 9.5);
}

void TestControls::dashLine()
{
    QFETCH(QSizeF, size);
    QFETCH(QLineF, line);
    QCOMPARE(KvDashLineView::dashLine(size), line);
}

void TestControls::captionHeight_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("height");
    QTest::newRow("small") << 1024 << 20;
    // The 1280 and 1281 rows pin the boundary: widths up to and including 1280 give 20, and
    // anything wider gives 25.
    QTest::newRow("1280") << 1280 << 20;
    QTest::newRow("1281") << 1281 << 25;
    QTest::newRow("wide") << 1920 << 25;
}

void TestControls::captionHeight()
{
    QFETCH(int, screenWidth);
    QFETCH(int, height);
    QCOMPARE(KvViewInit::captionHeightForScreenWidth(screenWidth), height);
}

void TestControls::labelSetMoveWithoutActionsOnlyHides()
{
    // A zero delay lets any scheduled move fire at the next event processing.
    UILabel::setMoveDelay(0ms);
    QWidget parent;
    parent.resize(400, 40);
    UILabel label(KvLocalized(KV_KEY("save_file_tips")), &parent);
    parent.show();
    QVERIFY(label.isVisible());

    label.actionCount = 0;
    // With no actions, setMove records the flag but only hides the label; nothing is scheduled.
    label.setMove(true);

    QVERIFY(label.move());
    QVERIFY(!label.isVisible());
    QVERIFY(!label.isMovePending());
    // Processing events confirms that no deferred slide starts later.
    QCoreApplication::processEvents();
    QVERIFY(!label.isVisible());
    QVERIFY(!label.isSliding());
}

void TestControls::labelSlidesAndReturnsHome()
{
    UILabel::setMoveDelay(0ms);
    // Timings are static; cleanup restores both defaults.
    UILabel::setSlideDuration(1000ms);
    QWidget parent;
    parent.resize(400, 40);
    UILabel label(KvLocalized(KV_KEY("save_file_tips")), &parent);
    label.setGeometry(10, 5, 100, 30);
    parent.show();

    label.actionCount = 3;
    label.setMove(true);
    // With actions present, the label hides and waits for the delayed start.
    QVERIFY(!label.isVisible());
    QVERIFY(label.isMovePending());
    // QTRY_VERIFY runs the event loop until the delayed slide begins, and the label is shown again
    // once it does.
    QTRY_VERIFY(label.isSliding());
    QVERIFY(label.isVisible());

    QPropertyAnimation *slide = label.animationShake();
    QCOMPARE(slide->startValue().toPoint(), QPoint(10, 5));
    // The far point is the parent width minus the label width: 400 − 100 = 300, at the label's own
    // y.
    QCOMPARE(slide->keyValueAt(0.5).toPoint(), QPoint(300, 5));
    QCOMPARE(slide->endValue().toPoint(), QPoint(10, 5));
    // A loop count of -1 makes the slide repeat until setMove(false) stops it.
    QCOMPARE(slide->loopCount(), -1);

    // A wider parent moves the far side; the slide starts over from home.
    parent.resize(500, 40);
    QVERIFY(label.isSliding());
    // 500 − 100 = 400.
    QCOMPARE(label.animationShake()->keyValueAt(0.5).toPoint(), QPoint(400, 5));

    label.setMove(false);
    QVERIFY(!label.isSliding());
    QVERIFY(!label.isVisible());
    // Stopping returns the label to where it started, even after the animation has moved it.
    QCOMPARE(label.pos(), QPoint(10, 5));
}

void TestControls::accessibility_data()
{
    // Each row's maker sets the expected name and builds the control inside the parent it is
    // given, which owns the control.
    QTest::addColumn<ControlMaker>("make");
    QTest::addColumn<QAccessible::Role>("role");

    QTest::newRow("house button")
        << ControlMaker([](QWidget *parent, QString *name) {
               *name = KvLocalized(KV_KEY("read_deviation"));
               return KvViewInit::buttonWithTitle(KV_KEY("read_deviation"), 2001, parent);
           })
        << QAccessible::Button;
    QTest::newRow("image button")
        << ControlMaker([](QWidget *parent, QString *name) {
               *name = KvLocalized(KV_KEY("download"));
               return new KvImageTitleButton(QRect(0, 0, 160, 36), KV_KEY("download"),
                                             kSquarePicture, 4005, parent);
           })
        << QAccessible::Button;
    QTest::newRow("plain button") << ControlMaker([](QWidget *parent, QString *name) {
        *name = KvLocalized(KV_KEY("stop"));
        return new KvButton(KV_KEY("stop"), 4002, parent);
    }) << QAccessible::Button;
    QTest::newRow("check box") << ControlMaker([](QWidget *parent, QString *name) {
        *name = QStringLiteral("12");
        return new VAColorCheckbox(QStringLiteral("12"), parent);
    }) << QAccessible::CheckBox;
    QTest::newRow("label") << ControlMaker([](QWidget *parent, QString *name) {
        *name = QStringLiteral("COM:");
        return KvViewInit::labelWithString(QStringLiteral("COM:"), parent);
    }) << QAccessible::StaticText;
    QTest::newRow("wrapping label") << ControlMaker([](QWidget *parent, QString *name) {
        *name = QStringLiteral("walk.rob");
        return KvViewInit::wrappingLabelWithString(QStringLiteral("walk.rob"), parent);
    }) << QAccessible::StaticText;
    QTest::newRow("reminder") << ControlMaker([](QWidget *parent, QString *name) {
        *name = KvLocalized(KV_KEY("save_file_tips"));
        return new UILabel(*name, parent);
    }) << QAccessible::StaticText;
    QTest::newRow("value text") << ControlMaker([](QWidget *parent, QString *name) {
        *name = QStringLiteral("7.4V");
        return new KvBaseTextFieldCell(*name, parent);
    }) << QAccessible::StaticText;
    // Input fields show no caption, so the maker sets the accessible name explicitly.
    QTest::newRow("number field") << ControlMaker([](QWidget *parent, QString *name) {
        auto *field = new BRNumberField(parent);
        *name = QStringLiteral("ID");
        field->setAccessibleName(*name);
        return field;
    }) << QAccessible::EditableText;
    QTest::newRow("text field") << ControlMaker([](QWidget *parent, QString *name) {
        auto *field = new KvTextField(parent);
        *name = QStringLiteral("name");
        field->setAccessibleName(*name);
        return field;
    }) << QAccessible::EditableText;
}

void TestControls::accessibility()
{
    QFETCH(ControlMaker, make);
    QFETCH(QAccessible::Role, role);

    QWidget parent;
    QString name;
    // The parent lives on the stack, so it deletes the control when the slot returns.
    QWidget *control = make(&parent, &name);

    QCOMPARE(accessibleRole(control), role);
    QCOMPARE(accessibleName(control), name);
    // An empty expected name would match accessibleName's fallback for a missing interface, so
    // each row must expect a real name.
    QVERIFY(!name.isEmpty());
}

void TestControls::fieldTakesNameFromItsLabel()
{
    QWidget parent;
    QLabel *caption = KvViewInit::labelWithString(QStringLiteral("ID:"), &parent);
    auto *field = new BRNumberField(&parent);
    // Qt's accessible widget takes its name from a buddy label when none is set, and the label
    // text keeps its colon.
    caption->setBuddy(field);
    field->setText(QStringLiteral("1"));

    QCOMPARE(accessibleName(field), QStringLiteral("ID:"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    // The value reports the field's text, separate from its name.
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("1"));

    auto *box = new VAColorCheckbox(QStringLiteral("5"), &parent);
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    // The partially checked state of a tristate box has to appear as the mixed accessible state.
    QVERIFY(QAccessible::queryAccessibleInterface(box)->state().checkStateMixed);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot in
// declaration order.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
