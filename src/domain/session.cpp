/*
 * Reads the posting setting, names a user's rights column, and hands out the bound session and
 * connection, or empty fallbacks while none is bound.
 */
#include "domain/session.h"

#include "base/documentkinds.h"
#include "platform/db/connection.h"

namespace meridex {

Posting postingOf(const QVariant &status)
{
    // Text that is not a number converts to 0, so it gives Manual.
    return !status.isNull() && status.toInt() != 0 ? Posting::Automatic : Posting::Manual;
}

QString Session::rightsColumn() const
{
    return MDXUser >= 2 && MDXUser <= 10 ? QStringLiteral("Operator%1").arg(MDXUser - 1)
                                         : QString();
}

namespace {

const Session *gSession = nullptr;
Connection *gConnection = nullptr;

} // namespace

const Session &SignedIn::session()
{
    static const Session none;
    return gSession ? *gSession : none;
}

Connection &SignedIn::connection()
{
    static Connection *const closed = new Connection; // never opened; kept to the end
    return gConnection ? *gConnection : *closed;
}

void SignedIn::bind(const Session *session, Connection *connection)
{
    // Only the pointers are kept: both objects must outlive the binding, and null brings the
    // fallbacks back.
    gSession = session;
    gConnection = connection;
}

} // namespace meridex
