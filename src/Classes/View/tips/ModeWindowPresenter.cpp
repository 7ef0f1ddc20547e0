#include "ModeWindowPresenter.h"

#include "Base/BundleEx.h"
#include "Base/QtTranslations.h"
#include "Classes/View/tips/KvDialogPlacement.h"
#include "Classes/View/tips/ModeWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>

namespace {

QString patternOf(const QString &type) { return QStringLiteral("*.") + type; }

// One filter per type, the panel showing the extensions; an open panel first
// offers all the types together. A save panel's first type is its default.
QStringList nameFilters(const FilePanelRequest &request, QFileDialog::AcceptMode mode)
{
    QStringList filters;
    QStringList patterns;
    for (const QString &type : request.fileTypes)
        patterns.append(patternOf(type));
    if (patterns.size() > 1 && mode == QFileDialog::AcceptOpen)
        filters.append(patterns.join(u' '));
    filters.append(patterns);
    if (request.fileTypes.isEmpty() || request.allowsOtherTypes)
        filters.append(QStringLiteral("*"));
    return filters;
}

void prepare(QFileDialog &panel, const FilePanelRequest &request, QFileDialog::AcceptMode mode)
{
    panel.setAcceptMode(mode);
    panel.setWindowTitle(request.title);
    panel.setNameFilters(nameFilters(request, mode));
    panel.setOption(QFileDialog::HideNameFilterDetails, false);
    if (!request.folder.isEmpty())
        panel.setDirectory(request.folder);
    if (!request.presetName.isEmpty())
        panel.selectFile(QDir(request.folder).filePath(request.presetName));
}

// At its final size, the panel goes over the program's window: nothing
// else places it on a desktop without a window manager.
int execOverWindow(QFileDialog &panel)
{
    KvDialogPlacement::placeOverAnchor(&panel);
    return panel.exec();
}

} // namespace

// The windows have no parent: a parent closed while the dialog waits would
// take the window with it while exec() still runs on it.

void ModeWindowPresenter::showTip(const QString &text)
{
    ModeWindow window;
    window.setMessageText(text);
    ModeWindow::setButtonTitle(window.comfirm, KvLocalized(KV_KEY("comfirm")));
    window.exec();
}

namespace {

// The question's text, its confirming button's title and Cancel.
void prepareQuestion(ModeWindow &window, const QString &text, const QString &confirmKey)
{
    window.setMessageText(text);
    ModeWindow::setButtonTitle(window.buttonCancelComfirm, KvLocalized(confirmKey));
    ModeWindow::setButtonTitle(window.buttonCancel, KvLocalized(KV_KEY("cancel")));
}

} // namespace

bool ModeWindowPresenter::askQuestion(const QString &text)
{
    ModeWindow window;
    prepareQuestion(window, text, KV_KEY("comfirm"));
    window.showQuestionButtons();

    // Local to this call, so a question nested inside this one keeps its own answer;
    // a dialog ended any other way counts as no.
    bool answer = false;
    window.block = [&answer](bool yes) { answer = yes; };
    window.exec();
    return answer;
}

SaveChoice ModeWindowPresenter::askSaveDiscardCancel(const QString &text)
{
    ModeWindow window;
    prepareQuestion(window, text, KV_KEY("button_save"));
    window.showSaveQuestionButtons();
    ModeWindow::setButtonTitle(window.buttonDiscard, KvLocalized(KV_KEY("button_discard")));

    // Any other way out (Escape, a close request) keeps the work and stays.
    SaveChoice choice = SaveChoice::Cancel;
    window.block = [&choice](bool yes) { choice = yes ? SaveChoice::Save : SaveChoice::Cancel; };
    window.blockDiscard = [&choice] { choice = SaveChoice::Discard; };
    window.exec();
    return choice;
}

QStringList ModeWindowPresenter::runOpenPanel(const FilePanelRequest &request)
{
    QtTranslations::follow(); // before the panel takes its texts
    QFileDialog panel;
    prepare(panel, request, QFileDialog::AcceptOpen);
    panel.setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles
                                                      : QFileDialog::ExistingFile);
    if (execOverWindow(panel) != QDialog::Accepted)
        return {};
    return panel.selectedFiles();
}

QString ModeWindowPresenter::runSavePanel(const FilePanelRequest &request)
{
    QtTranslations::follow(); // before the panel takes its texts
    QFileDialog panel;
    prepare(panel, request, QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    if (!request.fileTypes.isEmpty())
        panel.setDefaultSuffix(request.fileTypes.first());
    // A name typed without an extension takes the chosen type's.
    QObject::connect(&panel, &QFileDialog::filterSelected, &panel, [&panel](const QString &filter) {
        if (filter.startsWith(QStringLiteral("*.")) && !filter.contains(u' '))
            panel.setDefaultSuffix(filter.mid(2));
    });
    if (execOverWindow(panel) != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    return panel.selectedFiles().first();
}
