#pragma once

#include <QString>
#include <QStringList>

class TReloj;

// The operation log of one clock (who did which administrative operation and when): reads
// it whole into Bitacora, saves it as CSV text and erases it on the clock. It expects a
// connected clock and reports through the owner's status log.
//
// An operation-log line is the comma text of nine values: the sequence number within the
// read (from 1), terminal, enrolment number, parameters 4, 1 and 2, manipulation code,
// parameter 3, and the date and time as "%d-%d-%d %d:%d:%s" without leading zeros (it
// holds a blank, so it is always quoted).
class TLog {
public:
    explicit TLog(TReloj& AOwner);
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    const QStringList& Bitacora() const { return FBitacora; }

    // Replaces Bitacora with the clock's whole operation log; a refused read leaves it
    // empty and writes the error line.
    void Actualizar();
    // Writes Bitacora as the operation-log CSV file (no header). Raises EFCreateError, and
    // then writes no status line.
    void GuardarCSV(const QString& AArchivo);
    // Erases the operation log on the clock; Bitacora stays as it was.
    void LimpiarBitacora();

private:
    TReloj& FOwner;
    QStringList FBitacora;
};
