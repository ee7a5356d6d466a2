#pragma once

#include <QString>

class TControlOperacion;
class TReloj;

// The whole clock saved to a file and written back from one, each in a connection of its
// own. The result is that of the clock object's operation, which writes its status line.

// The clock's content goes to the file only once wholly read, replacing it in one step: a
// backup that fails or that the operator stops leaves no file, or the earlier one untouched.
bool RespaldarReloj(TReloj& AReloj, const QString& AArchivo, TControlOperacion& AControl);
// Once connected it cannot be stopped: a clock half restored would be worse than either.
bool RestaurarReloj(TReloj& AReloj, const QString& AArchivo, TControlOperacion& AControl);
