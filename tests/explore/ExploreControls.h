#pragma once

#include <QList>
#include <QString>

class AppDelegate;
class QWidget;

// The controls a user can reach on each place of the window, in an order
// that depends only on how the window is built, so that a control is named
// by its place and index across runs.
namespace ExploreControls {

enum class Kind
{
    Slider,
    Button,
    Field,
    Choice,
    Table,
    Items, // a widget that draws items of its own (tabs, segments)
};

QList<QWidget *> of(const AppDelegate &app, int place);
Kind kindOf(const QWidget *control);
// Shown, enabled and in the window the user sees.
bool usable(const QWidget *control);
// A readable name: what the user sees or hears of it.
QString nameOf(const QWidget *control);

} // namespace ExploreControls
