#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

#include <optional>

// The rows of a table of text, one at a time: cells split at the separator,
// rows ended by "\n", "\r\n" or a lone "\r". A cell that starts with a quote
// runs to its closing quote and may hold separators, line breaks and doubled
// quotes (RFC 4180); a quote anywhere else belongs to the cell. The text
// must outlive the reader. Reading takes time in proportion to the text.
class KvSheetRows
{
public:
    // A quoted cell that does not close, or closes with more text after it.
    struct QuoteError
    {
        int line = 0;   // from 1: where the cell starts
        int column = 0; // from 1
    };

    // A row keeps no more than mostCells + 1 cells, enough to tell that it
    // holds too many: a line of a million separators costs no memory.
    KvSheetRows(QStringView text, QChar separator, qsizetype mostCells);

    // The next row's cells; false at the end of the text or at a quote error.
    // The text's last line break ends its last row rather than starting one.
    bool next(QStringList &cells);
    // The line (from 1) the row last read starts on.
    int line() const { return rowLine; }
    std::optional<QuoteError> error() const { return failure; }

private:
    // Reads the quoted cell starting at the quote at `at`; false when it does not close.
    bool readQuoted(QString &cell);
    // Steps over the line break at `at` and counts it.
    void passLineBreak();
    bool atLineBreak() const;
    void keep(QStringList &cells, QString cell);

    QStringView text;
    QChar separator;
    qsizetype mostCells;
    qsizetype cellCount = 0; // of the row being read, kept or not
    qsizetype at = 0;
    int currentLine = 1;
    int rowLine = 0;
    std::optional<QuoteError> failure;
};
