#pragma once

#include <QString>

// An employee code as the operator typed it, read as a whole number the way the rest of the
// program reads typed numbers (blanks around it allowed). False when it is none.
bool CodigoEmpleado(const QString& ATexto, int& ACodigo);
