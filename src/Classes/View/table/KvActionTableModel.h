#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>

class KvConsoleLogic;

// The action list of a console as a table: number, action text, time and
// the play button's column. The list itself stays with the logic; the model
// only reads it, and hands cell edits to the logic so that the record's own
// rules decide what is stored.
class KvActionTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int
    {
        ID,
        Action,
        Time,
        Play,
        ColumnCount
    };

    // The columns' identifiers are the header's data in this role (for
    // automation); the play column's is the console's own.
    static constexpr int kIdentifierRole = Qt::UserRole;
    static inline const QString kIdentifierPlay = QStringLiteral("IdentifierPlay");
    // The keys the edits of the Action and Time cells are stored under.
    static inline const QString kActionKey = QStringLiteral("action");
    static inline const QString kTimeKey = QStringLiteral("time");

    explicit KvActionTableModel(KvConsoleLogic &logic, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // True only when the record took the edit and its value changed.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void setPlayIdentifier(const QString &identifier) { playIdentifier = identifier; }
    // The action column shows only what each action changes from the one
    // before; editing still edits the whole action.
    bool showsChangesOnly() const { return changesOnly; }
    void setShowsChangesOnly(bool on);

    // The logic's list changed in any way: shows it anew.
    void reload();
    // The logic's list changed as told, already: the views follow row by row.
    void actionsInserted(int first, int count);
    void actionsRemoved(int first, int count);
    void actionsChanged(int first, int last);
    // The language changed: the headers are looked up again. Kept between
    // changes: the views ask for them at every layout, and a lookup reads
    // the preferences.
    void retranslate();

private:
    QVariant displayValue(int row, int column) const;
    QString changesValue(int row) const;
    // What an edit stores: the value, or an invalid one for an emptied cell.
    static QVariant cellEdit(const QVariant &value);
    void emitRowChanged(int row);

    void lookUpTitles();

    KvConsoleLogic &logic;
    int rows = 0; // the row count the views know
    std::array<QString, ColumnCount> titles;
    QString playIdentifier = kIdentifierPlay;
    bool changesOnly = false;
};
