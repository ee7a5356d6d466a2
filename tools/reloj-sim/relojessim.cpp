/*
 * Expands one set of options into one set per clock. Each copy gets a subfolder name, a folder, a
 * consecutive port, a machine number and a serial derived from its folder. Relojes is reset to 0
 * in each copy, so a copy describes a single clock.
 */
#include "relojessim.h"

#include "serialcarpeta.h"

#include <QDir>

namespace {
constexpr int maxDevID = 254;

// The machine numbers run 1..254; more clocks than that share them, as clocks of separate
// branches may.
int DevIDDeReloj(int APrimero, int AIndice)
{
    // With first number 250, the indices 0 to 6 give 250, 251, 252, 253, 254, 1 and 2; for index
    // 6, (249 + 6) % 254 + 1 is 2.
    return (APrimero - 1 + AIndice) % maxDevID + 1;
}

QString NombreDeReloj(int AIndice)
{
    return QStringLiteral("reloj-%1").arg(AIndice + 1, 3, 10, QLatin1Char('0'));
}
}  // namespace

QList<TOpcionesSim> OpcionesDeCadaReloj(const TOpcionesSim& AOpciones)
{
    if (AOpciones.Relojes <= 0)
        return {AOpciones};
    QList<TOpcionesSim> relojes;
    relojes.reserve(AOpciones.Relojes);
    for (int i = 0; i < AOpciones.Relojes; ++i) {
        TOpcionesSim o = AOpciones;
        o.Relojes = 0;
        o.Nombre = NombreDeReloj(i);
        o.Carpeta = QDir(AOpciones.Carpeta).filePath(o.Nombre);
        if (AOpciones.Puerto != 0)
            o.Puerto = static_cast<quint16>(AOpciones.Puerto + i);
        o.DevIDNuevo = DevIDDeReloj(AOpciones.DevID != 0 ? AOpciones.DevID : 1, i);
        if (AOpciones.DevID != 0)
            o.DevID = o.DevIDNuevo;
        o.SerieNueva = SerialDeCarpeta(o.Carpeta);
        relojes.push_back(std::move(o));
    }
    return relojes;
}
