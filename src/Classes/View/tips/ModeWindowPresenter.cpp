#include "ModeWindowPresenter.h"

#include "Base/BundleEx.h"
#include "Base/QtTranslations.h"
#include "Classes/View/tips/ModeWindow.h"

#include <QFileDialog>
#include <QPushButton>

namespace {

// "Action files (*.rob)" style filters; the panel shows the extensions.
QStringList nameFilters(const FilePanelRequest &request)
{
    QStringList filters;
    if (!request.fileTypes.isEmpty()) {
        QStringList patterns;
        for (const QString &type : request.fileTypes)
            patterns.append(QStringLiteral("*.") + type);
        filters.append(patterns.join(u' '));
    }
    if (request.fileTypes.isEmpty() || request.allowsOtherTypes)
        filters.append(QStringLiteral("*"));
    return filters;
}

void prepare(QFileDialog &panel, const FilePanelRequest &request)
{
    panel.setWindowTitle(request.title);
    panel.setNameFilters(nameFilters(request));
    panel.setOption(QFileDialog::HideNameFilterDetails, false);
    if (!request.presetName.isEmpty())
        panel.selectFile(request.presetName);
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

bool ModeWindowPresenter::askQuestion(const QString &text)
{
    ModeWindow window;
    window.setMessageText(text);
    ModeWindow::setButtonTitle(window.buttonCancelComfirm, KvLocalized(KV_KEY("comfirm")));
    ModeWindow::setButtonTitle(window.buttonCancel, KvLocalized(KV_KEY("cancel")));
    window.showQuestionButtons();

    // Local to this call, so a question nested inside this one keeps its own answer;
    // a dialog ended any other way counts as no.
    bool answer = false;
    window.block = [&answer](bool yes) { answer = yes; };
    window.exec();
    return answer;
}

QStringList ModeWindowPresenter::runOpenPanel(const FilePanelRequest &request)
{
    QtTranslations::follow(); // before the panel takes its texts
    QFileDialog panel;
    prepare(panel, request);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles
                                                      : QFileDialog::ExistingFile);
    if (panel.exec() != QDialog::Accepted)
        return {};
    return panel.selectedFiles();
}

QString ModeWindowPresenter::runSavePanel(const FilePanelRequest &request)
{
    QtTranslations::follow(); // before the panel takes its texts
    QFileDialog panel;
    prepare(panel, request);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    if (!request.fileTypes.isEmpty())
        panel.setDefaultSuffix(request.fileTypes.first());
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    return panel.selectedFiles().first();
}
