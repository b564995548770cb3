#pragma once

#include <QString>

// The text of a PDF file as pdftotext reads it, runs of blanks made one; empty when the tool is
// missing or fails.
bool hasPdfToText();
QString pdfText(const QString &path);
