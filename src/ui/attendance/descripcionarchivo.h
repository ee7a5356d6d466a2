#pragma once

#include <QString>

// An attendance file is named after the description the operator typed, inside the records
// folder. A description that would leave that folder (a path separator, "..") or that a file
// name cannot hold must be refused before anything is written. Returns the reason shown to the
// operator, or an empty text when the description can be used unchanged.
QString ProblemaDescripcionArchivo(const QString& ADescripcion);
