#pragma once

#include "datafilefixture.h"
#include "platform/ui/messages.h"

#include <QString>
#include <functional>

namespace meridex {

class Parent;
struct Session;

// The fresh data file of DataFileFixture, signed in through the real LoginForm. Message boxes
// are answered by `responder` (queue answers with responder.answerNext() before the action that
// asks).
//
// SetUp() signs in as the administrator (user 1, password "admin") to company 1 and the default
// year, and clears the messages sign-in showed. A test that needs another user calls
// addUser() and signIn() again; signIn() closes the main window that is open first.
class SignedInFixture : public DataFileFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs in through LoginForm as userId with password to companyId and fyid (0: the year the
    // sign-in window proposes). Returns the new main window, or nullptr when sign-in refused
    // (its message is in responder).
    Parent *signIn(int userId = 1, const QString &password = QStringLiteral("admin"),
                   int companyId = 1, int fyid = 0);
    // Closes the main window without the back-up question.
    void signOut();
    // Adds or replaces a user whose password is stored as a hash.
    void addUser(int userId, const QString &name, const QString &password);
    // Denies (or allows) a right to a user 2..10 in UserRights.
    void setDenied(int rightId, int userId, bool denied = true);

    Parent *parent() const;
    // Changes the signed-in session as a settings window does: a copy of it, changed, handed to
    // Parent::setSession.
    void editSession(const std::function<void(Session &)> &change);

    // Set to false in a derived fixture's constructor to start without signing in.
    bool mSignInAtStart = true;
    ScriptedResponder responder;
};

} // namespace meridex
