#pragma once

#include "data/datostabla.h"
#include "data/filtro.h"
#include "data/tablamemoria.h"

#include <QHash>
#include <memory>
#include <vector>

// Table errors name the table when it has a name ("memAsistencia: Field 'X' not found").
[[noreturn]] void ErrorTabla(const QString& nombre, const QString& mensaje);

// What a setter raises for a read-only field.
[[noreturn]] void ErrorCampoSoloLectura(const QString& tabla, const QString& campo);

// Texts longer than their field's size are refused: cutting them would lose data silently.
void ComprobarTamanio(const TDefinicionCampo& definicion, const TValor& valor);

// Numbers the auto-increment fields of a row about to be stored that were left null, and
// moves each field's next number past the value the row holds.
void NumerarAutoIncremento(TDatosTabla& datos, std::vector<qint64>& siguiente, std::vector<TValor>& valores);

// The inside of a TTablaMemoria: rows, records (filter and order), cursor and edit buffer.
// TTablaMemoria turns its public operations into calls on this and sends the signals.
struct TTablaMemoria::TEstado {
    QString Nombre;
    TDatosTabla Datos;               // the structure lives here also while closed (no rows)
    QHash<QString, int> Indices;     // lower-case field name -> index
    bool Activa = false;
    TEstadoTabla Estado = TEstadoTabla::Inactive;

    // Records: the rows the filter lets through, in the current order. With neither in
    // force they are the rows themselves (Identidad) and no index is kept.
    bool Identidad = true;
    std::vector<int> Vista;
    int Actual = -1;  // position of the current record; -1 when none
    bool EnFin = true;
    bool EnInicio = true;

    std::vector<TValor> Buffer;      // the record being edited or appended
    int FilaAntesDeAgregar = -1;     // row that was current when Append began

    QString Filtro;
    bool Filtrado = false;
    std::unique_ptr<TFiltro> FiltroCompilado;
    QString Orden;
    int CampoOrden = -1;

    std::vector<qint64> SiguienteAuto;  // next number per auto-increment field
    int Congelado = 0;
    bool CambiosPendientes = false;

    int Registros() const { return Identidad ? Datos.Filas : static_cast<int>(Vista.size()); }
    int FilaDe(int registro) const { return Identidad ? registro : Vista[static_cast<size_t>(registro)]; }
    int FilaActual() const { return Actual >= 0 ? FilaDe(Actual) : -1; }
    int PosicionDeFila(int fila) const;  // -1 when the row is not a record

    void Reindexar();                    // field name lookup after a structure change
    void ReiniciarAutoIncremento();      // from the rows there are
    // Rebuilds the records from filter and order and keeps the same row current when it
    // is still a record (the first record otherwise).
    void ReconstruirVista();
    void CompilarFiltro();               // raises; leaves the filter off on failure
    void ResolverOrden(const QString& campo);  // raises for an unknown field
};
