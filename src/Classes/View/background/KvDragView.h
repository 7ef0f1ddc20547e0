#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class KvDragViewDelegate;

// A transparent area over a console's action table that takes action files
// dropped on it and hands their actions to the console.
class KvDragView : public QWidget
{
    Q_OBJECT

public:
    explicit KvDragView(QWidget *parent = nullptr);

    bool isDragIn = false;                  // a drag is over the view
    KvDragViewDelegate *delegate = nullptr; // not owned; clear it before the delegate goes
    QPointer<QWidget> tableView;            // the table's scroll view
    QString filePath;                       // the last file dropped

    // Action files end in ".rob", lower case.
    static bool isActionFileName(const QString &fileName);
    // The file a drop hands over: the first dropped file, when it is an
    // action file; nothing otherwise.
    static std::optional<QString> actionFileOfDrop(const QList<QUrl> &urls);
    // Whether a press at this point of the view lies on the table.
    bool pressIsInsideTable(const QPoint &pointInView) const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setDragIn(bool dragIn);
    void hand(const QString &path);
};
