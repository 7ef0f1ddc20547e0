#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The window of both blocking dialogs: a message with one confirm button, or
// a question whose two buttons live in viewCancelOk. Every way out (confirm,
// cancel, a close request) reports its answer through block before the modal
// loop ends, so the caller can read it as soon as exec() returns.
class ModeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ModeWindow(QWidget *parent = nullptr);
    ~ModeWindow() override;

    // Keep the accessible names in step with what is shown. Lists of servo
    // numbers and paths have no spaces to wrap at: the message field shows
    // them with invisible break points after their separators, and
    // messageText() is the text exactly as given.
    void setMessageText(const QString &text);
    QString messageText() const;
    static void setButtonTitle(QPushButton *button, const QString &title);
    // The question's two buttons in place of the single one; Return and
    // Enter press the focused button, the confirm button when none is.
    void showQuestionButtons();
    // The save question: a discard button before the question's two, which
    // answers through blockDiscard instead of block.
    void showSaveQuestionButtons();

    QLabel *message = nullptr;
    QPushButton *comfirm = nullptr;
    QWidget *viewCancelOk = nullptr;
    QPushButton *buttonCancelComfirm = nullptr;
    QPushButton *buttonCancel = nullptr;
    std::function<void(bool)> block;
    QPushButton *buttonDiscard = nullptr; // made by showSaveQuestionButtons
    std::function<void()> blockDiscard;

public Q_SLOTS:
    void okAction();
    void cancelAction();
    void discardAction();
    // A close request counts as cancel. Answers false: the window has
    // already closed itself, nothing else may close it again.
    bool windowShouldClose();
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void finish(bool answer);
    void fitHeightToText();
};
