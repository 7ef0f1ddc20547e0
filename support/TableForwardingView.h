#pragma once

#include "Classes/Logic/console/KvActionListView.h"

#include <concepts>

// A console view whose table calls reach a real table, as the console's
// screen forwards them, while Base answers everything else. Set table
// before the logic first changes its list.
template <std::derived_from<KvActionListView> Base> class TableForwardingView : public Base
{
public:
    using Base::Base;

    void reloadTable() override { table->reloadTable(); }
    void actionsInserted(qsizetype first, qsizetype count) override
    {
        table->actionsInserted(first, count);
    }
    void actionsRemoved(qsizetype first, qsizetype count) override
    {
        table->actionsRemoved(first, count);
    }
    void actionsChanged(qsizetype first, qsizetype last) override
    {
        table->actionsChanged(first, last);
    }
    void selectRow(qsizetype row) override { table->selectRow(row); }
    void scrollToRow(qsizetype row) override { table->scrollToRow(row); }
    void showPlayButton(qsizetype row) override { table->showPlayButton(row); }

    KvActionListView *table = nullptr;
};
