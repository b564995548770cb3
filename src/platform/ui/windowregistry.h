#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace meridex {

// How a window opens: inside the main window's MDI area (an open one is brought to the front
// as it is), or modally over the main window.
enum class WindowKind { Child, Modal };

// Builds a new, unparented window; the main window parents and shows it.
using WindowFactory = std::function<QWidget *()>;

// The one table from a window's name (the name the menus, the welcome window and the drill-down
// use, e.g. "SaleInvoices") to the function that builds it and how it opens.
//
// A window registers itself from its own .cpp with a static initialiser, so no central list has
// to know it (the programs link the whole UI library, so these initialisers are never dropped):
//
//     namespace {
//     const bool registeredSaleInvoices = meridex::WindowRegistry::add(
//         QStringLiteral("SaleInvoices"), meridex::WindowKind::Child, [] { return new SaleInvoices; });
//     }
//
// Opening goes through Parent::openWindow(), which also runs nothing for a name that no window
// has registered yet.
class WindowRegistry
{
public:
    struct Entry
    {
        WindowKind kind = WindowKind::Child;
        WindowFactory factory;
    };

    // Registers (or replaces) a window. Returns true so that it can initialise a static.
    static bool add(const QString &name, WindowKind kind, WindowFactory factory);
    static void remove(const QString &name);
    static bool contains(const QString &name);
    static std::optional<Entry> entry(const QString &name);
    // A new window, or nullptr when the name is not registered.
    static QWidget *create(const QString &name);
    // Every registered name, sorted: what the checks that look at every window go through.
    static QStringList names();

    // Replaces a registration for the lifetime of the object and restores the previous one
    // (or none) afterwards; for tests that stand in a window of their own.
    class Scoped
    {
    public:
        Scoped(const QString &name, WindowKind kind, WindowFactory factory);
        ~Scoped();
        Scoped(const Scoped &) = delete;
        Scoped &operator=(const Scoped &) = delete;

    private:
        QString mName;
        std::optional<Entry> mPrevious;
    };
};

} // namespace meridex
