#pragma once

#include <QDateTime>
#include <QString>

// The names the unattended collection gives its files.

// A description, or a clock's serial number, made fit to be part of a file name on every
// system: characters a name cannot hold become '_'.
QString NombreArchivoSeguro(const QString& ADescripcion);

// The store of what was collected, in the state folder (the data folder's recoleccion/).
QString RutaEstadoRecoleccion(const QString& ACarpetaEstado);

// The files of one collection, beside each other in the records folder: the attendance
// file "<description> al 2023 07 31 14 05 09.fds", with " (2)", " (3)"… when that name is
// taken, and the side file of the punches whose date is not valid.
struct TNombresRecoleccion {
    QString Base;         // the attendance file's description: its name without .fds
    QString Asistencia;   // Base + ".fds"
    QString NoValidas;    // Base + " - marcaciones no válidas.csv"

    // The names for ADescripcion at AMomento, with the first number that AOcupado says
    // takes neither of the two names.
    template <typename FOcupado>
    static TNombresRecoleccion Libres(const QString& ADescripcion, const QDateTime& AMomento, FOcupado AOcupado)
    {
        const QString base = BaseDe(ADescripcion, AMomento);
        TNombresRecoleccion nombres = De(base);
        for (int n = 2; AOcupado(nombres.Asistencia) || AOcupado(nombres.NoValidas); ++n)
            nombres = De(QStringLiteral("%1 (%2)").arg(base).arg(n));
        return nombres;
    }

private:
    static QString BaseDe(const QString& ADescripcion, const QDateTime& AMomento);
    static TNombresRecoleccion De(const QString& ABase);
};
