#pragma once

#include <QValidator>

#include <limits>

// Lets a number field change only into digits from min up to max, with a
// leading minus sign when min is below 0; taking characters away is always
// allowed, so a field can be emptied whatever it holds.
class BRNumberFormatter : public QValidator
{
    Q_OBJECT
public:
    static constexpr quint64 kDefaultMax = quint64(std::numeric_limits<qint64>::max());

    explicit BRNumberFormatter(QObject *parent = nullptr);

    quint64 max = kDefaultMax;
    qint64 min = 0;

    // Whether partial may replace original while the user types.
    bool isPartialStringValid(const QString &partial, const QString &original) const;

    // The text the field holds now, which a proposed text is weighed against.
    void setOriginalString(const QString &original) { current = original; }
    const QString &originalString() const { return current; }

    State validate(QString &input, int &pos) const override;

private:
    QString current;
};
