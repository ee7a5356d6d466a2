#pragma once

class QCoreApplication;

// Qt's own texts (the buttons of every question, the file dialogs, the question before a file
// is replaced) in Spanish whatever the desktop's language: every text of this program is
// Spanish. Looks in Qt's translations folder and in "translations" beside the executable (a
// copy of the program with its libraries); without one, Qt's texts stay as they are.
void InstalarTraduccionQt(QCoreApplication& AAplicacion);
