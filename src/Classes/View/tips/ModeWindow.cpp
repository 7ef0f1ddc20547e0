/*
 * A frameless, application-modal message dialog with either one confirm button or a pair of cancel
 * and confirm buttons, and optionally a discard button before cancel. Every button ends in finish
 * or discardAction, which call the stored callback and then close the dialog unless the callback
 * destroyed it. Escape and a window close answer false, as cancel does. Before it shows, its
 * height is fitted to the wrapped message at the fixed width. At each show it is shaped to its
 * rounded corners and placed over its anchor.
 */
#include "ModeWindow.h"

#include "Classes/View/window/KvWindowShape.h"
#include "KvDialogPlacement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kWidth = 360;
constexpr int kCornerRadius = 8;
constexpr int kMarginSide = 24;
constexpr int kMarginTop = 22;
constexpr int kMarginBottom = 20;
constexpr int kSpacing = 18;
constexpr int kButtonGap = 12;
constexpr int kButtonMinWidth = 96;

const QColor kWindowGrey(232, 232, 232);
const QColor kBorder(198, 198, 198);
const QColor kText(51, 51, 51);

// Fixed colours, so the dialog reads the same under a dark desktop theme.
const QString kConfirmStyle = QStringLiteral(
    "QPushButton { background: rgb(255,177,70); color: rgb(51,51,51); border: 1px solid "
    "rgb(230,150,45); border-radius: 5px; padding: 0 16px; min-height: 28px; }"
    "QPushButton:hover { background: rgb(255,189,98); }"
    "QPushButton:pressed { background: rgb(236,157,50); }"
    "QPushButton:focus { border-color: rgb(120,80,20); }");
const QString kCancelStyle = QStringLiteral(
    "QPushButton { background: rgb(250,250,250); color: rgb(51,51,51); border: 1px solid "
    "rgb(190,190,190); border-radius: 5px; padding: 0 16px; min-height: 28px; }"
    "QPushButton:hover { background: rgb(255,255,255); }"
    "QPushButton:pressed { background: rgb(222,222,222); }"
    "QPushButton:focus { border-color: rgb(110,110,110); }");

constexpr QChar kBreakPoint(0x200B); // zero width space

// Adds a break point after each comma, full-width comma or slash followed by a non-space
// character, so word wrap can break long lists and paths there: "a,b/c" gains two, while "a, b"
// and a final comma gain none.
QString withBreakPoints(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        shown.append(text[i]);
        const bool separator = text[i] == u',' || text[i] == u'，' || text[i] == u'/';
        if (separator && i + 1 < text.size() && !text[i + 1].isSpace())
            shown.append(kBreakPoint);
    }
    return shown;
}

QPushButton *makeButton(const QString &style, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setStyleSheet(style);
    button->setMinimumWidth(kButtonMinWidth);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ModeWindow::ModeWindow(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowModality(Qt::ApplicationModal);
    // The corners outside the rounded rectangle stay see-through, unless the window is cut to its
    // shape (see paintEvent).
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kWidth);

    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    // Messages may carry file names or board texts: never interpret them as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette textPalette = message->palette();
    textPalette.setColor(QPalette::WindowText, kText);
    message->setPalette(textPalette);

    comfirm = makeButton(kConfirmStyle, this);
    comfirm->setObjectName(QStringLiteral("comfirm"));
    // The single confirm button is the default, so Enter answers true until showQuestionButtons
    // moves the default to buttonCancelComfirm.
    comfirm->setDefault(true);

    viewCancelOk = new QWidget(this);
    viewCancelOk->setObjectName(QStringLiteral("viewCancelOk"));
    buttonCancel = makeButton(kCancelStyle, viewCancelOk);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonCancelComfirm = makeButton(kConfirmStyle, viewCancelOk);
    buttonCancelComfirm->setObjectName(QStringLiteral("buttonCancelComfirm"));

    auto *pair = new QHBoxLayout(viewCancelOk);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(kButtonGap);
    pair->addStretch();
    pair->addWidget(buttonCancel);
    pair->addWidget(buttonCancelComfirm);
    pair->addStretch();
    viewCancelOk->hide();

    auto *single = new QHBoxLayout;
    single->addStretch();
    single->addWidget(comfirm);
    single->addStretch();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMarginSide, kMarginTop, kMarginSide, kMarginBottom);
    column->setSpacing(kSpacing);
    column->addWidget(message);
    column->addLayout(single);
    column->addWidget(viewCancelOk);

    connect(comfirm, &QPushButton::clicked, this, &ModeWindow::okAction);
    connect(buttonCancelComfirm, &QPushButton::clicked, this, &ModeWindow::okAction);
    connect(buttonCancel, &QPushButton::clicked, this, &ModeWindow::cancelAction);
}

ModeWindow::~ModeWindow() { qInfo("释放 window"); }

void ModeWindow::setMessageText(const QString &text)
{
    message->setText(withBreakPoints(text));
    // The label shows the text with break points, while the accessible name keeps it as given;
    // messageText reads it back from there, so callers never see the inserted characters.
    message->setAccessibleName(text);
}

QString ModeWindow::messageText() const { return message->accessibleName(); }

void ModeWindow::showQuestionButtons()
{
    comfirm->hide();
    comfirm->setDefault(false);
    viewCancelOk->show();
    // The default and the focus move to the pair's confirm button, so Enter still confirms once
    // the single button is hidden.
    buttonCancelComfirm->setDefault(true);
    buttonCancelComfirm->setFocus();
}

void ModeWindow::showSaveQuestionButtons()
{
    showQuestionButtons();
    // A second call adds no second discard button and no second connection, so one click calls
    // discardAction once.
    if (buttonDiscard)
        return;
    buttonDiscard = makeButton(kCancelStyle, viewCancelOk);
    buttonDiscard->setObjectName(QStringLiteral("buttonDiscard"));
    // Left of cancel, away from the default button.
    if (auto *pair = qobject_cast<QBoxLayout *>(viewCancelOk->layout()))
        pair->insertWidget(pair->indexOf(buttonCancel), buttonDiscard);
    connect(buttonDiscard, &QPushButton::clicked, this, &ModeWindow::discardAction);
}

void ModeWindow::setButtonTitle(QPushButton *button, const QString &title)
{
    button->setText(title);
    button->setAccessibleName(title);
}

void ModeWindow::okAction() { finish(true); }

void ModeWindow::cancelAction() { finish(false); }

void ModeWindow::discardAction()
{
    // As in finish: the callback may end this window.
    const QPointer<ModeWindow> alive(this);
    // The copy keeps the running callback whole even if it replaces blockDiscard. An empty
    // callback is skipped, and discard then closes with Rejected, the same result code as cancel.
    if (const auto callback = blockDiscard)
        callback();
    if (alive)
        done(Rejected);
}

bool ModeWindow::windowShouldClose()
{
    // Closing without a button runs the callback with false and ends the dialog as Rejected.
    finish(false);
    return false;
}

// Escape reaches reject, so it also answers false through the callback rather than only hiding the
// dialog.
void ModeWindow::reject() { windowShouldClose(); }

void ModeWindow::finish(bool answer)
{
    // The callback is caller code: it may replace block or even delete us.
    const QPointer<ModeWindow> alive(this);
    // The copy keeps the running callback whole while it replaces block. done is called only while
    // the dialog still exists, with Accepted for true and Rejected for false.
    if (const auto callback = block)
        callback(answer);
    if (alive)
        done(answer ? Accepted : Rejected);
}

void ModeWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Cut to its shape, the window shows every pixel it draws: the corners
    // outside the border would show black.
    if (KvWindowShape::isCut(this))
        painter.fillRect(rect(), kWindowGrey);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(kWindowGrey);
    // Inset by half a pixel, the 1-pixel border lies on whole pixels instead of blurring over two.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                            kCornerRadius);
}

void ModeWindow::setVisible(bool visible)
{
    // Sized before the platform window exists, so it opens at its final size.
    if (visible && !isVisible())
        fitHeightToText();
    QDialog::setVisible(visible);
}

void ModeWindow::resizeEvent(QResizeEvent *event)
{
    // The shape is recut to the new size at every resize, and again at show.
    KvWindowShape::follow(this, kCornerRadius);
    QDialog::resizeEvent(event);
}

void ModeWindow::showEvent(QShowEvent *event)
{
    KvWindowShape::follow(this, kCornerRadius);
    // Placed at every show, with the size already fixed by setVisible, which the centring needs.
    KvDialogPlacement::placeOverAnchor(this);
    QDialog::showEvent(event);
}

void ModeWindow::closeEvent(QCloseEvent *event)
{
    // Only a visible dialog answers; closing a hidden one is just accepted.
    if (isVisible())
        windowShouldClose();
    event->accept();
}

void ModeWindow::mousePressEvent(QMouseEvent *event)
{
    // There is no title bar: let the background move the window.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(event);
}

void ModeWindow::fitHeightToText()
{
    ensurePolished();
    // ensurePolished first, so that the style sheets' sizes count. heightForWidth follows the
    // word-wrapped message through the layout; when it gives no height, the size hint is used.
    const int height = heightForWidth(kWidth);
    setFixedHeight(height > 0 ? height : sizeHint().height());
}
