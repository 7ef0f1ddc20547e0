#pragma once

#include <QString>

// calyxor-cli's "export" and "import": an action file as a spreadsheet's
// table of text (KvActionSheet) and back, each output written whole or not
// at all.
//
// export: comma separated, or tab separated for a name ending in ".tsv".
// The robot's 16 servo columns when every action moves exactly servos 1-16
// (the robot console takes such a file), else 40. A file whose values a
// sheet would not give back (a time outside 50-30000 ms, a position past
// 1000, an action without servos) is refused, naming the action, and so is
// a file without actions, whose sheet import would refuse.
// import: either separator; a header row ending in "ID:16" holds the
// sheet to the robot's rules (every servo in every row), any other sheet
// is read with 40 columns. A sheet without actions is refused; times the
// table's rule brings into range (below 50 ms, above 30000 ms) are counted
// in the notice.
// Exporting the imported file gives the same text back for a sheet as
// export writes it; importing an exported sheet, the same actions.
struct CliSheetExchange
{
    QString error;   // one line naming the file and what is wrong; empty on success
    QString summary; // what was written, on success
    QString notice;  // what was changed on the way, for stderr; empty when nothing

    static CliSheetExchange exportSheet(const QString &actionPath, const QString &sheetPath);
    static CliSheetExchange importSheet(const QString &sheetPath, const QString &actionPath);

    // Whether both paths name one existing file, which writing would destroy.
    static bool sameFile(const QString &source, const QString &target);
};
