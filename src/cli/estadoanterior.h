#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TMarcacion;

// The state an earlier version of the collection kept for each clock: a JSON file in the
// state folder named after the clock's description ("<description>.json"), holding every
// punch collected (by key) grouped by the file that holds it, whether the server accepted
// each file, and the file a run was about to write when it stopped.
struct TEstadoAnterior {
    struct TArchivo {
        QString Nombre;       // inside the records folder
        bool Enviado = false;
        QStringList Claves;
    };
    QString Descripcion;
    std::vector<TArchivo> Archivos;
    std::optional<TArchivo> Pendiente;

    // Reads the JSON form; raises EConvertError saying what is wrong with it.
    static TEstadoAnterior Leer(const QByteArray& ABytes);
};

// The punch a key of the state stands for (TEstadoRecoleccion::Clave); raises EConvertError
// when the text is no key.
TMarcacion MarcacionDeClave(const QString& AClave);
