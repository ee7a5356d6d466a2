#include "ui/attendance/copiaregistros.h"

#include "data/columnanueva.h"
#include "data/tablamemoria.h"

#include <algorithm>
#include <vector>

namespace {

// A million records copied one Append/Post at a time cost more than the upload itself;
// stretches of this many go in at once, column by column, and the progress still moves
// many times a second.
constexpr int RegistrosPorTramo = 4096;

struct TParCampos {
    TCampo Origen;
    TCampo Destino;
};

std::vector<TParCampos> ParesDeCampos(TTablaMemoria& AOrigen, TTablaMemoria& ADestino, const QStringList& ACampos)
{
    std::vector<TParCampos> pares;
    for (const QString& nombre : ACampos)
        pares.push_back({AOrigen.FieldByName(nombre), ADestino.FieldByName(nombre)});
    return pares;
}

bool EsFechaOReal(TTipoCampo ATipo)
{
    return ATipo == TTipoCampo::DateTime || ATipo == TTipoCampo::Float;
}

// Records [AInicio, AFin) a column at a time; false, with nothing copied, when a value
// cannot travel that way (a null, or a value of another kind than the destination takes).
bool CopiarTramo(TTablaMemoria& AOrigen, TTablaMemoria& ADestino, const std::vector<TParCampos>& APares,
                 int AInicio, int AFin)
{
    std::vector<TColumnaNueva> columnas(APares.size());
    for (size_t c = 0; c < APares.size(); ++c) {
        columnas[c].Campo = APares[c].Destino.Index();
        columnas[c].Tipo = APares[c].Destino.DataType();
        if (columnas[c].Tipo != TTipoCampo::Integer && !EsFechaOReal(columnas[c].Tipo))
            return false;
        (columnas[c].Tipo == TTipoCampo::Integer ? columnas[c].Enteros.reserve(size_t(AFin - AInicio))
                                                 : columnas[c].Dobles.reserve(size_t(AFin - AInicio)));
    }
    for (int r = AInicio; r < AFin; ++r) {
        for (size_t c = 0; c < APares.size(); ++c) {
            const TValor valor = AOrigen.ValorTipado(r, APares[c].Origen.Index());
            if (const qint32* entero = std::get_if<qint32>(&valor); entero && columnas[c].Tipo == TTipoCampo::Integer)
                columnas[c].Enteros.push_back(*entero);
            else if (const double* real = std::get_if<double>(&valor); real && EsFechaOReal(columnas[c].Tipo))
                columnas[c].Dobles.push_back(*real);
            else
                return false;
        }
    }
    ADestino.AgregarFilas(columnas);
    return true;
}

void CopiarUnoAUno(TTablaMemoria& AOrigen, TTablaMemoria& ADestino, std::vector<TParCampos>& APares,
                   int AInicio, int AFin)
{
    for (int r = AInicio; r < AFin; ++r) {
        AOrigen.SetRecNo(r + 1);
        ADestino.Append();
        for (TParCampos& par : APares)
            if (!par.Origen.IsNull())
                par.Destino.DataType() == TTipoCampo::DateTime ? par.Destino.SetAsDateTime(par.Origen.AsDateTime())
                                                               : par.Destino.SetAsInteger(par.Origen.AsInteger());
        ADestino.Post();
    }
}

}  // namespace

void CopiarRegistrosEnOrden(TTablaMemoria& AOrigen, TTablaMemoria& ADestino, const QStringList& ACampos,
                            const std::function<void(int)>& AAvance)
{
    std::vector<TParCampos> pares = ParesDeCampos(AOrigen, ADestino, ACampos);
    const int total = AOrigen.RecordCount();
    for (int inicio = 0; inicio < total; inicio += RegistrosPorTramo) {
        const int fin = std::min(total, inicio + RegistrosPorTramo);
        if (!CopiarTramo(AOrigen, ADestino, pares, inicio, fin))
            CopiarUnoAUno(AOrigen, ADestino, pares, inicio, fin);
        AAvance(fin - inicio);
    }
    AOrigen.Last();
    AOrigen.Next();
}
