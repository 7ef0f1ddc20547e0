#pragma once

#include <QString>

// Helpers for the servo settings record, on texts of decimal numbers (the
// servo tool keeps the values it edits as the texts of its controls).
namespace KvTools {

// low + 256 * high as decimal text, except that 65535 (0xFFFF) reads as 0.
QString returnNum16ToNum10WithLow(const QString &low, const QString &high);
// Binary digits of a decimal number, most significant first, "0" for 0.
QString convertBinarySystemFromDecimalSystem(const QString &decimal);
// Decimal text of binary digits given most significant first.
QString convertDecimalSystemFromBinarySystem(const QString &binary);

} // namespace KvTools
