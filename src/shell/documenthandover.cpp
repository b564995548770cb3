/*
 * Holds the message shared by the document windows when the record asked for is not found, and the
 * interface's virtual destructor, defined here out of line.
 */
#include "shell/documenthandover.h"

#include "platform/ui/messages.h"

#include <QString>

namespace meridex {

DocumentHandOver::~DocumentHandOver() = default;

void DocumentHandOver::showRecordNotFound(QWidget *window)
{
    Messages::inform(window,
                     QStringLiteral("Last saved record not found. You may have deleted it or you "
                                    "may not have saved any record yet."),
                     QStringLiteral("Record Not Found"));
}

} // namespace meridex
