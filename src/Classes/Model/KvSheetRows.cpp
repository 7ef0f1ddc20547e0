/*
 * Splits a text into rows of cells, one row per call of next, moving a single cursor `at` forward
 * and counting lines in currentLine, including the line breaks inside quoted cells. next reads a
 * plain cell up to a separator or line break and hands a quoted one to readQuoted. keep counts
 * every cell but stores only the first mostCells + 1. A quote error is stored in failure, and
 * every later call of next returns false.
 */
#include "KvSheetRows.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char16_t kQuote = u'"';

} // namespace

KvSheetRows::KvSheetRows(QStringView text, QChar separator, qsizetype mostCells)
    : text(text), separator(separator), mostCells(mostCells)
{
}

void KvSheetRows::keep(QStringList &cells, QString cell)
{
    ++cellCount;
    // The test lets in one cell past mostCells, so a row with too many cells shows it: with
    // mostCells 3, a row of 10 cells keeps 4 while cellCount reaches 10.
    if (cells.size() <= mostCells)
        cells.append(std::move(cell));
}

bool KvSheetRows::atLineBreak() const
{
    return at < text.size() && (text[at] == u'\n' || text[at] == u'\r');
}

void KvSheetRows::passLineBreak()
{
    // For "\r\n" the return is stepped over first, so the pair counts as one line.
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
        ++at;
    ++at;
    ++currentLine;
}

bool KvSheetRows::next(QStringList &cells)
{
    cells.clear();
    if (failure || at >= text.size())
        return false;
    rowLine = currentLine;
    cellCount = 0;
    for (;;) {
        if (text[at] == kQuote) {
            const int cellLine = currentLine;
            // cellCount is a qsizetype and is clamped so the column fits in an int.
            const int column = static_cast<int>(std::min<qsizetype>(cellCount + 1, INT_MAX));
            QString cell;
            if (!readQuoted(cell)) {
                failure = QuoteError{cellLine, column};
                return false;
            }
            keep(cells, std::move(cell));
            // After the closing quote, only a separator, a line break or the end of the text may
            // follow; "ab"c fails here.
            if (at < text.size() && text[at] != separator && !atLineBreak()) {
                failure = QuoteError{cellLine, column};
                return false;
            }
        } else {
            const qsizetype start = at;
            while (at < text.size() && text[at] != separator && !atLineBreak())
                ++at;
            keep(cells, text.sliced(start, at - start).toString());
        }
        if (at == text.size())
            return true;
        if (atLineBreak()) {
            passLineBreak();
            return true;
        }
        ++at; // the separator; a cell follows, empty when the text ends here
        if (at == text.size()) {
            keep(cells, QString());
            return true;
        }
    }
}

bool KvSheetRows::readQuoted(QString &cell)
{
    ++at; // the opening quote
    for (;;) {
        const qsizetype quote = text.indexOf(kQuote, at);
        if (quote < 0)
            return false;
        const QStringView piece = text.sliced(at, quote - at);
        cell += piece;
        // Line breaks inside the cell still count as lines of the text.
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const bool lineFeed = piece[i] == u'\n';
            // A return that is followed by a line feed is counted at the feed, so "\r\n" inside a
            // cell adds one line, not two.
            const bool loneReturn =
                piece[i] == u'\r' && (i + 1 == piece.size() || piece[i + 1] != u'\n');
            if (lineFeed || loneReturn)
                ++currentLine;
        }
        at = quote + 1;
        if (at < text.size() && text[at] == kQuote) {
            cell += kQuote; // a doubled quote stands for one
            ++at;
            continue;
        }
        return true;
    }
}
