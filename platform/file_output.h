#pragma once
// Writing a whole file at once, for every file the program writes (the source data,
// exported sheets, plans and coordinates). Only Qt Core is used.

#include <QByteArray>
#include <QString>

namespace mirvel {

// Writes the bytes to path atomically: the file appears complete or not at all, and
// a file that was there stays intact on any error. Raises the input/output texts.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The platform's text for a system error number.
QString InputOutputErrorText(int errorNumber);

}  // namespace mirvel
