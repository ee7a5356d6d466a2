#include "operaciones/jornadas.h"

#include "data/valor.h"
#include "operaciones/controloperacion.h"
#include "operaciones/horalocal.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 segundosDia = 86400;
// Seconds from 1899-12-30 to 1970-01-01, where the zone's instants count from.
constexpr qint64 desdeEpocaUnix = 25569 * segundosDia;
// Progress is told once per this many employees: often enough for the bar, cheap enough
// to vanish beside the work.
constexpr int empleadosPorAviso = 256;

// A punch while it is sorted: wall-clock seconds for ordering and arithmetic, the value as
// read for showing it back unchanged.
struct TMarca {
    qint32 Codigo;
    qint32 Estado;
    qint64 Pared;
    TFechaHora FechaHora;
};

// A punch of one employee that counts (merged presses are one), read as a real instant.
struct TPunto {
    qint64 Pared;
    qint64 Instante;
    TFechaHora FechaHora;
    qint32 Estado;
    quint32 Avisos;
};

// One or two punches next to each other: a period, or a punch left unpaired.
struct TTramo {
    int Desde;  // first punch, position among the employee's punches
    int Hasta;  // last punch
    bool Par;
    quint32 Avisos;
};

enum class TSentido { Abre, Cierra, Alterna };

// The common convention of clocks that ask: entrada, salida, salida a descanso, regreso,
// entrada y salida de tiempo extra. Any other state closes an open period or else opens one.
TSentido SentidoDeEstado(qint32 AEstado)
{
    switch (AEstado) {
    case 0:
    case 3:
    case 4: return TSentido::Abre;
    case 1:
    case 2:
    case 5: return TSentido::Cierra;
    default: return TSentido::Alterna;
    }
}

quint32 AvisoDeRareza(TRarezaHora ARareza)
{
    switch (ARareza) {
    case TRarezaHora::Inexistente: return ajHoraInexistente;
    case TRarezaHora::Repetida: return ajHoraRepetida;
    case TRarezaHora::Ninguna: break;
    }
    return 0;
}

// Valid punches in the order of the report: by employee, then by wall-clock time, equal
// times keeping the order they came in.
std::vector<TMarca> Ordenar(const std::vector<TMarcacionJornada>& AMarcaciones, qint64& ASinFecha)
{
    std::vector<TMarca> marcas;
    marcas.reserve(AMarcaciones.size());
    for (const TMarcacionJornada& m : AMarcaciones) {
        if (FechaHoraEnRango(m.FechaHora))
            marcas.push_back({m.Codigo, m.Estado, SegundosDeFechaHora(m.FechaHora), m.FechaHora});
        else
            ++ASinFecha;
    }
    std::stable_sort(marcas.begin(), marcas.end(), [](const TMarca& a, const TMarca& b) {
        return a.Codigo != b.Codigo ? a.Codigo < b.Codigo : a.Pared < b.Pared;
    });
    return marcas;
}

THoraLocal HoraLocalDe(const std::vector<TMarca>& AMarcas, const QTimeZone& AZona)
{
    if (AMarcas.empty())
        return THoraLocal(AZona, 0, 0);
    const auto [menor, mayor] = std::minmax_element(AMarcas.begin(), AMarcas.end(),
                                                    [](const TMarca& a, const TMarca& b) { return a.Pared < b.Pared; });
    return THoraLocal(AZona, menor->Pared - desdeEpocaUnix, mayor->Pared - desdeEpocaUnix);
}

// Builds the report one employee at a time, reusing its buffers.
class TCalculo {
public:
    TCalculo(const TOpcionesJornadas& AOpciones, const THoraLocal& AHora, TInformeJornadas& AInforme)
        : FOpciones(AOpciones), FHora(AHora), FInforme(AInforme)
    {
    }

    void Empleado(const TMarca* ADesde, const TMarca* AHasta)
    {
        FInforme.Empleados.push_back({ADesde->Codigo, QString()});
        UnirPulsaciones(ADesde, AHasta);
        FTramos.clear();
        const bool mismoEstado = std::all_of(ADesde, AHasta, [&](const TMarca& m) { return m.Estado == ADesde->Estado; });
        if (mismoEstado)
            EmparejarEnOrden();
        else
            EmparejarPorEstado();
        AgruparEnJornadas();
    }

private:
    void UnirPulsaciones(const TMarca* ADesde, const TMarca* AHasta)
    {
        FPuntos.clear();
        for (const TMarca* m = ADesde; m != AHasta; ++m) {
            const TInstanteLocal instante = FHora.Leer(m->Pared - desdeEpocaUnix);
            const quint32 rareza = AvisoDeRareza(instante.Rareza);
            if (!FPuntos.empty() && m->Pared - FPuntos.back().Pared < FOpciones.PulsacionDoble)
                FPuntos.back().Avisos |= ajPulsacionDoble | rareza;
            else
                FPuntos.push_back({m->Pared, instante.Segundos, m->FechaHora, m->Estado, rareza});
        }
    }

    bool CabeEnPeriodo(int AAbre, int ACierra) const
    {
        return FPuntos[size_t(ACierra)].Instante - FPuntos[size_t(AAbre)].Instante <= FOpciones.PeriodoMaximo;
    }

    void Suelto(int APunto, quint32 AAviso) { FTramos.push_back({APunto, APunto, false, AAviso}); }

    // Clocks that do not ask: the first punch opens, the next closes, and so on; a period
    // too long leaves its opening punch unpaired and the next punch opens again.
    void EmparejarEnOrden()
    {
        int abierto = -1;
        for (int p = 0; p < int(FPuntos.size()); ++p) {
            if (abierto < 0) {
                abierto = p;
            } else if (CabeEnPeriodo(abierto, p)) {
                FTramos.push_back({abierto, p, true, 0});
                abierto = -1;
            } else {
                Suelto(abierto, ajFaltaSalida);
                abierto = p;
            }
        }
        if (abierto >= 0)
            Suelto(abierto, ajFaltaSalida);
    }

    void EmparejarPorEstado()
    {
        int abierto = -1;
        for (int p = 0; p < int(FPuntos.size()); ++p) {
            TSentido sentido = SentidoDeEstado(FPuntos[size_t(p)].Estado);
            if (sentido == TSentido::Alterna)
                sentido = abierto >= 0 ? TSentido::Cierra : TSentido::Abre;
            if (sentido == TSentido::Abre) {
                if (abierto >= 0)
                    Suelto(abierto, ajFaltaSalida);
                abierto = p;
            } else if (abierto >= 0 && CabeEnPeriodo(abierto, p)) {
                FTramos.push_back({abierto, p, true, 0});
                abierto = -1;
            } else {
                if (abierto >= 0)
                    Suelto(abierto, ajFaltaSalida);
                abierto = -1;
                Suelto(p, ajFaltaEntrada);
            }
        }
        if (abierto >= 0)
            Suelto(abierto, ajFaltaSalida);
    }

    // A workday takes the periods and loose punches that start on its date, and those that
    // start after midnight following a short break.
    bool ContinuaJornada(const TJornada& AJornada, const TPunto& AUltimo, const TPunto& AInicio) const
    {
        return DiaDeSegundos(AInicio.Pared) == AJornada.Dia || AInicio.Instante - AUltimo.Instante < FOpciones.PausaMaxima;
    }

    void AgruparEnJornadas()
    {
        const auto empleado = qint32(FInforme.Empleados.size() - 1);
        const size_t primera = FInforme.Jornadas.size();
        const auto base = qint32(FInforme.Horas.size());
        for (const TPunto& punto : FPuntos)
            FInforme.Horas.push_back(punto.FechaHora);
        for (const TTramo& tramo : FTramos) {
            const TPunto& inicio = FPuntos[size_t(tramo.Desde)];
            const bool nueva = FInforme.Jornadas.size() == primera
                || !ContinuaJornada(FInforme.Jornadas.back(), FPuntos[size_t(tramo.Desde - 1)], inicio);
            if (nueva)
                FInforme.Jornadas.push_back({empleado, DiaDeSegundos(inicio.Pared), base + tramo.Desde, 0, 0, 0, 0});
            Sumar(FInforme.Jornadas.back(), tramo);
        }
    }

    void Sumar(TJornada& AJornada, const TTramo& ATramo) const
    {
        AJornada.Marcaciones += ATramo.Hasta - ATramo.Desde + 1;
        AJornada.Avisos |= ATramo.Avisos;
        for (int p = ATramo.Desde; p <= ATramo.Hasta; ++p)
            AJornada.Avisos |= FPuntos[size_t(p)].Avisos;
        if (!ATramo.Par)
            return;
        ++AJornada.Pares;
        // Only a clock set wrong around a change of hour gives a period that ends before
        // it starts; it is flagged already and adds nothing.
        AJornada.Segundos += std::max<qint64>(0, FPuntos[size_t(ATramo.Hasta)].Instante - FPuntos[size_t(ATramo.Desde)].Instante);
    }

    const TOpcionesJornadas& FOpciones;
    const THoraLocal& FHora;
    TInformeJornadas& FInforme;
    std::vector<TPunto> FPuntos;
    std::vector<TTramo> FTramos;
};
}  // namespace

qint64 SegundosDeFechaHora(TFechaHora AValor)
{
    // Before 1899-12-30 the fraction still counts forward from midnight, away from zero.
    const double dias = std::trunc(AValor);
    return qint64(dias) * segundosDia + std::llround(std::fabs(AValor - dias) * segundosDia);
}

qint32 DiaDeSegundos(qint64 ASegundos)
{
    const qint64 dia = ASegundos / segundosDia;
    return qint32(ASegundos % segundosDia < 0 ? dia - 1 : dia);
}

namespace {
const QDate& Origen()
{
    static const QDate origen(1899, 12, 30);
    return origen;
}
}  // namespace

qint32 DiaDeFecha(const QDate& AFecha)
{
    return qint32(Origen().daysTo(AFecha));
}

QDate FechaDeDia(qint32 ADia)
{
    return Origen().addDays(ADia);
}

TInformeJornadas CalcularJornadas(std::vector<TMarcacionJornada> AMarcaciones, const TOpcionesJornadas& AOpciones,
                                  const QTimeZone& AZona, TControlOperacion* AControl)
{
    TInformeJornadas informe;
    if (AControl)
        AControl->Fase(QStringLiteral("Ordenando las marcaciones"));
    const std::vector<TMarca> marcas = Ordenar(AMarcaciones, informe.SinFecha);
    AMarcaciones = {};
    const THoraLocal hora = HoraLocalDe(marcas, AZona);
    if (AControl)
        AControl->Fase(QStringLiteral("Calculando las jornadas"), qint64(marcas.size()));
    informe.Horas.reserve(marcas.size());
    TCalculo calculo(AOpciones, hora, informe);
    size_t desde = 0;
    for (int empleados = 0; desde < marcas.size(); ++empleados) {
        size_t hasta = desde + 1;
        while (hasta < marcas.size() && marcas[hasta].Codigo == marcas[desde].Codigo)
            ++hasta;
        if (AControl && empleados % empleadosPorAviso == 0)
            AControl->Avanzar(qint64(desde));
        calculo.Empleado(marcas.data() + desde, marcas.data() + hasta);
        desde = hasta;
    }
    return informe;
}
