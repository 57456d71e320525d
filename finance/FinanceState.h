#pragma once
// What the finance windows keep between their openings within one run of the program.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace md::finance {

struct LedgerState {
    QString org_path;             // of the tree item picked last; 所有机构: no organisation filter
    int org_id = 0;               // 本ID of that item: the list shows the unit's exact subtree
    int query_mode = 0;           // 0 all, 1 keyword, 2 date range, 3 date range and keyword
    QString keyword;              // as typed; bound as a pattern, never SQL text
    QString query_field;          // 经费类别, 收支摘要 or 经手人 (checked against a fixed list)
    QDate start, end;             // date range of modes 2 and 3, both days included
    QString sql;                  // the statement of the last list load
    QVariantList params;
    QString picked_number;        // 财务编号 of the grid row picked last in this opening
    QStringList total_columns;    // 收入, 支出
    int entry_add_mode = 0;       // 1: the next entry editor adds, 0: it modifies picked_number
    int panel_collapsed = 0;      // 1 while the organisation panel is pushed out of sight
};

struct StatisticsState {
    int mode = 0;                 // as LedgerState::query_mode
    QDate start, end;
    int axis_maximum = 0;
    bool in_ten_thousands = false;
};

LedgerState& ledger_state();
StatisticsState& statistics_state();

}  // namespace md::finance
