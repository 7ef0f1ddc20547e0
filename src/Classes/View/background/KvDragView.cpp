/*
 * Accepts any drag as a copy and highlights itself while one hovers. On a drop it takes only the
 * first URL, and only when that path ends in ".rob". The file is read after the drop returns,
 * through afterInput, and its records go to the delegate, read with the robot reader when the
 * delegate asks for that. Mouse presses instead tell the delegate whether they landed on the table
 * view.
 */
#include "KvDragView.h"

#include "Base/BundleEx.h"
#include "Base/KvAfterInput.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Model/KvToolsFiles.h"
#include "KvDragViewDelegate.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

KvDragView::KvDragView(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
}

bool KvDragView::isActionFileName(const QString &fileName)
{
    // Case-sensitive, so a name ending in ".ROB" is refused.
    return fileName.endsWith(QStringLiteral(".rob"), Qt::CaseSensitive);
}

std::optional<QString> KvDragView::actionFileOfDrop(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return std::nullopt;
    const QString path = urls.first().toLocalFile();
    if (!isActionFileName(path))
        return std::nullopt;
    return path;
}

bool KvDragView::pressIsInsideTable(const QPoint &pointInView) const
{
    if (!tableView)
        return false;
    // Maps the point through global coordinates, which works wherever the table sits in the widget
    // tree.
    return tableView->rect().contains(tableView->mapFromGlobal(mapToGlobal(pointInView)));
}

void KvDragView::setDragIn(bool dragIn)
{
    isDragIn = dragIn;
    update();
}

void KvDragView::dragEnterEvent(QDragEnterEvent *event)
{
    setDragIn(true);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void KvDragView::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDragIn(false);
    event->accept();
}

void KvDragView::dropEvent(QDropEvent *event)
{
    setDragIn(false);
    // The drop always succeeds for the sender; a wrong file is told to the user.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Drops that started in this view are accepted but do nothing.
    if (event->source() == this)
        return;
    const QMimeData *dropped = event->mimeData();
    const std::optional<QString> path = actionFileOfDrop(dropped ? dropped->urls() : QList<QUrl>());
    // The drag's source waits for the drop to return: the file is read, and a
    // wrong one told, after it.
    KvTools::afterInput(this, [this, path] {
        if (path)
            hand(*path);
        else
            KvTools::showTipWithMessage(KvLocalized(KV_KEY("file_damage")));
    });
}

void KvDragView::hand(const QString &path)
{
    // The path is remembered even when no delegate is set to receive the records.
    filePath = path;
    if (!delegate)
        return;
    if (delegate->readsRobotFiles())
        delegate->returnDataArray(KvTools::openRavikFile(path));
    else
        delegate->returnDataArray(KvTools::openFile(path));
}

void KvDragView::mousePressEvent(QMouseEvent *event)
{
    if (delegate)
        delegate->returnDataArray(pressIsInsideTable(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}
