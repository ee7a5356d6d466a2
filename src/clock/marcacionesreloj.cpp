/*
 * Stores downloaded punches compactly. Each employee code is stored once in FCodigos, and
 * FIndicesCodigos maps it back to its index. Each punch keeps that index plus its numeric parts.
 * Agregar calls FechaHoraMarcacion before touching any state, then folds each date part and each
 * new code into FLineasLiterales. That flag stays true only while every punch can be rebuilt from
 * its parts. Marcacion expands a compact punch back into a TMarcacion. Linea builds the record
 * line from that TMarcacion, and Columna fills one table column for a range of punches.
 */
#include "clock/marcacionesreloj.h"

#include "common/fechahora.h"
#include "data/columnanueva.h"

namespace {
// A code written into a line and read back gives itself: nothing to quote, nothing that
// ends the value early.
bool CodigoLiteral(const QString& ACodigo)
{
    // Rejects any control character, blank, quote or comma. An empty code passes.
    for (QChar c : ACodigo)
        if (c.unicode() <= 0x20 || c == QLatin1Char('"') || c == QLatin1Char(','))
            return false;
    return true;
}

bool En16Bits(int AParte)
{
    return AParte >= 0 && AParte <= 0xFFFF;
}
}  // namespace

void TMarcacionesReloj::Agregar(const TMarcacion& m)
{
    QDate fecha;
    QTime hora;
    FechaHoraMarcacion(m, fecha, hora);
    // Once false, the flag stays false for the rest of the download.
    for (int parte : {m.Year, m.Mes, m.Dia, m.Hora, m.Minutos, m.Segundos})
        FLineasLiterales = FLineasLiterales && En16Bits(parte);
    FMarcaciones.push_back({IndiceCodigo(m.Codigo), m.Verify, m.InOut, m.Year, m.Mes, m.Dia, m.Hora,
                            m.Minutos, m.Segundos, m.WorkCode});
}

qint32 TMarcacionesReloj::IndiceCodigo(const QString& ACodigo)
{
    const auto it = FIndicesCodigos.constFind(ACodigo);
    if (it != FIndicesCodigos.constEnd())
        return it.value();
    // A new code takes the next index, in order of first appearance. For example, codes A, B, A
    // get indices 0, 1, 0.
    const qint32 indice = static_cast<qint32>(FCodigos.size());
    FCodigos.push_back(ACodigo);
    FIndicesCodigos.insert(ACodigo, indice);
    // Checked only on a code's first appearance, since a repeated code was already checked.
    FLineasLiterales = FLineasLiterales && CodigoLiteral(ACodigo);
    return indice;
}

TMarcacion TMarcacionesReloj::Marcacion(const TCompacta& c) const
{
    TMarcacion m;
    m.Codigo = FCodigos[size_t(c.Codigo)];
    m.Verify = c.Verify;
    m.InOut = c.InOut;
    m.Year = c.Year;
    m.Mes = c.Mes;
    m.Dia = c.Dia;
    m.Hora = c.Hora;
    m.Minutos = c.Minutos;
    m.Segundos = c.Segundos;
    m.WorkCode = c.WorkCode;
    return m;
}

QString TMarcacionesReloj::Linea(int AIndice) const
{
    return Linea(AIndice, FTextos);
}

QString TMarcacionesReloj::Linea(int AIndice, TTextosFechaHora& ATextos) const
{
    return LineaAsistencia(FDevID, Marcacion(FMarcaciones[size_t(AIndice)]), ATextos);
}

TColumnaNueva TMarcacionesReloj::Columna(int AValor, int ADesde, int AHasta) const
{
    TColumnaNueva columna;
    const auto inicio = FMarcaciones.begin() + ADesde;
    const auto fin = FMarcaciones.begin() + AHasta;
    // Date-time values go only into Dobles, one encoded value per punch, and the integer list
    // stays empty.
    if (AValor == ValorAsistencia::FechaHora) {
        columna.Tipo = TTipoCampo::DateTime;
        columna.Dobles.reserve(size_t(AHasta - ADesde));
        for (auto c = inicio; c != fin; ++c)
            columna.Dobles.push_back(CodificarFechaHora(c->Year, c->Mes, c->Dia, c->Hora, c->Minutos, c->Segundos));
        return columna;
    }
    // For the code column, Textos gets the whole code table, and Enteros below gets each punch's
    // index into it, not the code itself.
    if (AValor == ValorAsistencia::Codigo) {
        columna.Tipo = TTipoCampo::String;
        columna.Textos = FCodigos;
    }
    columna.Enteros.reserve(size_t(AHasta - ADesde));
    for (auto it = inicio; it != fin; ++it) {
        const TCompacta& c = *it;
        switch (AValor) {
        case ValorAsistencia::DevID: columna.Enteros.push_back(FDevID); break;
        case ValorAsistencia::Codigo: columna.Enteros.push_back(c.Codigo); break;
        case ValorAsistencia::Verify: columna.Enteros.push_back(c.Verify); break;
        case ValorAsistencia::InOut: columna.Enteros.push_back(c.InOut); break;
        case ValorAsistencia::Year: columna.Enteros.push_back(c.Year); break;
        case ValorAsistencia::Mes: columna.Enteros.push_back(c.Mes); break;
        case ValorAsistencia::Dia: columna.Enteros.push_back(c.Dia); break;
        case ValorAsistencia::Hora: columna.Enteros.push_back(c.Hora); break;
        case ValorAsistencia::Minutos: columna.Enteros.push_back(c.Minutos); break;
        case ValorAsistencia::Segundos: columna.Enteros.push_back(c.Segundos); break;
        // Any other position falls back to WorkCode.
        default: columna.Enteros.push_back(c.WorkCode); break;
        }
    }
    return columna;
}
