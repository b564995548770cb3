/*
 * Keeps one process-wide table of window names, each with a factory and a way of opening. Every
 * access goes through the function that holds the table, and a later registration under the same
 * name replaces the earlier one.
 */
#include "platform/ui/windowregistry.h"

#include <QHash>
#include <QWidget>

namespace meridex {

namespace {

// Constructed on first use: registrations run from static initialisers in any order.
QHash<QString, WindowRegistry::Entry> &entries()
{
    static QHash<QString, WindowRegistry::Entry> table;
    return table;
}

} // namespace

bool WindowRegistry::add(const QString &name, WindowKind kind, WindowFactory factory)
{
    entries().insert(name, Entry{kind, std::move(factory)});
    return true;
}

void WindowRegistry::remove(const QString &name)
{
    entries().remove(name);
}

bool WindowRegistry::contains(const QString &name)
{
    return entries().contains(name);
}

std::optional<WindowRegistry::Entry> WindowRegistry::entry(const QString &name)
{
    const auto it = entries().constFind(name);
    if (it == entries().constEnd())
        return std::nullopt;
    return *it;
}

QWidget *WindowRegistry::create(const QString &name)
{
    const auto it = entries().constFind(name);
    // A name registered with an empty factory also gives nullptr, since calling an empty
    // std::function would throw.
    if (it == entries().constEnd() || !it->factory)
        return nullptr;
    return it->factory();
}

QStringList WindowRegistry::names()
{
    QStringList names = entries().keys();
    names.sort();
    return names;
}

// mPrevious copies the old entry before add() overwrites it, so nested replacements of one name
// have to end in reverse order.
WindowRegistry::Scoped::Scoped(const QString &name, WindowKind kind, WindowFactory factory)
    : mName(name), mPrevious(entry(name))
{
    add(name, kind, std::move(factory));
}

WindowRegistry::Scoped::~Scoped()
{
    if (mPrevious)
        entries().insert(mName, *mPrevious);
    else
        remove(mName);
}

} // namespace meridex
