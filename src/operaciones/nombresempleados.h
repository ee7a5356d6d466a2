#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TTablaMemoria;

// The names of employees by code, gathered from the lists the client already holds: the
// users of a clock and the server's employee lists in their cache files. A code keeps the
// first name found for it.
class TNombresEmpleados {
public:
    // The records a table shows, when it is open and has a code field (CodigoCompleto or
    // Codigo) and a name field (NombreCompleto or Nombre); anything else adds nothing.
    void AgregarDeTabla(const TTablaMemoria& ATabla);
    // The same from a cache file. A missing or unreadable file adds nothing: names only
    // complete the report, which does not fail for want of them.
    void AgregarDeArchivo(const QString& ARuta);
    QString Nombre(qint32 ACodigo) const { return FNombres.value(ACodigo); }
    bool Vacio() const { return FNombres.isEmpty(); }

private:
    QHash<qint32, QString> FNombres;
};
