#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/db/datafilelock.h"
#include "platform/db/datafolder.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowfit.h"
#include "shell/loginform.h"
#include "shell/parent.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <iostream>
#include <string>

// The program as its main() starts it, for the tests of what another process may do beside it
// while it runs: on the folder named by --data-folder it takes the data file's lock, loads the
// sign-in window and signs in through it as the administrator, to the first company and the year
// the window proposes, as an operator does. It says "signed in" and then saves what it is told,
// a line at a time on its standard input: "brand NAME" saves a brand through the main window's
// connection and says "saved NAME" once the save is committed. It runs until it is killed or its
// input ends; anything that fails is said on its standard output, and it ends with 1. A message
// it would show is answered as Enter answers it.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    meridex::setUpProgramLook(app);
    const auto fail = [](const QString &what) {
        std::printf("failed: %s\n", qPrintable(what));
        std::fflush(stdout);
        return 1;
    };
    // A box it would show (the note on a small screen, an offscreen one) is said on its standard
    // error and pressed as Enter would press it.
    meridex::Messages::setResponder([](const meridex::Messages::Message &message) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
        if (message.defaultAnswer)
            return *message.defaultAnswer;
        return message.buttons == meridex::Messages::Buttons::Ok
                       || message.buttons == meridex::Messages::Buttons::OkCancel
                   ? meridex::Messages::Answer::Ok
                   : meridex::Messages::Answer::Yes;
    });
    const meridex::DataFolder folder = meridex::chooseDataFolder(
        QCoreApplication::arguments(), qEnvironmentVariable(meridex::DataFolderVariable),
        QCoreApplication::applicationDirPath());
    if (!folder.error.isEmpty() || !QDir::setCurrent(folder.path))
        return fail(QStringLiteral("the data folder: ") + folder.error);

    meridex::DataFileLock lock;
    QString error;
    if (!lock.acquire(meridex::Connection::defaultDataFilePath(), &error))
        return fail(error);
    {
        meridex::LoginForm login;
        if (!login.Load(&error))
            return fail(error);
        login.UserCombo->setCurrentIndex(login.UserCombo->findData(1));
        login.CompanyList->setCurrentIndex(0);
        login.PWD->setText(QStringLiteral("admin"));
        login.OkBttn->click();
    }
    if (!meridex::Parent::instance())
        return fail(QStringLiteral("sign-in refused"));
    std::printf("signed in\n");
    std::fflush(stdout);

    for (std::string line; std::getline(std::cin, line);) {
        const QString command = QString::fromStdString(line);
        if (!command.startsWith(QLatin1String("brand ")))
            return fail(QStringLiteral("unknown command ") + command);
        const QString name = command.mid(6);
        meridex::Connection &connection = meridex::SignedIn::connection();
        meridex::Transaction save(connection);
        if (!connection.exec(QStringLiteral("INSERT INTO Brands (BrandName) VALUES (?)"), {name},
                             &error)
            || !save.commit(&error))
            return fail(error);
        std::printf("saved %s\n", qPrintable(name));
        std::fflush(stdout);
    }
    return 0;
}
