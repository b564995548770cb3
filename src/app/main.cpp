#include "platform/ui/messages.h"
#include "shell/loginform.h"

#include <QApplication>

// Runs with the program's folder as the working folder: the data file lies under it (and is
// created with its starter rows when missing).
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    meridex::LoginForm login;
    QString error;
    if (!login.Load(&error)) {
        meridex::Messages::critical(nullptr, error, QStringLiteral("Meridex"));
        return 1;
    }
    login.show();
    return app.exec();
}
