/*
 * Keeps a text grid's size, fixed rows and columns, widths and cell texts, and tells views when
 * they change. Texts written one by one live in a hash keyed by column and row, and one placed
 * block supplies the rest on demand; reading a cell tries the hash first, then the block. Resizing
 * trims both to the new bounds, and every change goes through Avisar or CeldaCambiada, so that
 * changes made between BeginUpdate and EndUpdate collapse into a single Cambiado.
 */
#include "data/rejillatexto.h"

#include <algorithm>

TRejillaTexto::TRejillaTexto(QObject* AParent) : QObject(AParent) {}

TRejillaTexto::~TRejillaTexto() = default;

quint64 TRejillaTexto::Clave(int AColumna, int AFila)
{
    // The column goes in the high 32 bits and the row in the low 32; RecortarCeldas splits keys
    // back the same way, and only in-grid, non-negative pairs are ever stored.
    return (static_cast<quint64>(static_cast<quint32>(AColumna)) << 32)
           | static_cast<quint32>(AFila);
}

bool TRejillaTexto::Dentro(int AColumna, int AFila) const
{
    return AColumna >= 0 && AFila >= 0 && AColumna < FColumnas && AFila < FFilas;
}

bool TRejillaTexto::EnBloque(int AColumna, int AFila) const
{
    const TBloqueColocado& b = FBloque;
    return b.Bloque && AColumna >= b.Columna && AFila >= b.Fila
           && AColumna - b.Columna < b.Columnas && AFila - b.Fila < b.Filas;
}

void TRejillaTexto::SetRowCount(int AFilas)
{
    AFilas = std::max(AFilas, 1);
    if (AFilas == FFilas)
        return;
    FFilas = AFilas;
    // A grid keeps at least one row that scrolls: the fixed rows give way.
    FFijasFilas = std::min(FFijasFilas, FFilas - 1);
    RecortarCeldas();
    Avisar();
}

void TRejillaTexto::SetColCount(int AColumnas)
{
    AColumnas = std::max(AColumnas, 1);
    if (AColumnas == FColumnas)
        return;
    FColumnas = AColumnas;
    FFijasColumnas = std::min(FFijasColumnas, FColumnas - 1);
    // Widths are kept only up to the highest column ever set, so entries past the new count are
    // dropped.
    if (FAnchos.size() > FColumnas)
        FAnchos.resize(FColumnas);
    RecortarCeldas();
    Avisar();
}

void TRejillaTexto::SetFixedRows(int AFilas)
{
    AFilas = std::clamp(AFilas, 0, FFilas - 1);
    if (AFilas == FFijasFilas)
        return;
    FFijasFilas = AFilas;
    Avisar();
}

void TRejillaTexto::SetFixedCols(int AColumnas)
{
    AColumnas = std::clamp(AColumnas, 0, FColumnas - 1);
    if (AColumnas == FFijasColumnas)
        return;
    FFijasColumnas = AColumnas;
    Avisar();
}

QString TRejillaTexto::Cells(int AColumna, int AFila) const
{
    if (!Dentro(AColumna, AFila))
        return {};
    // A cell written over the block wins, even when its text is empty.
    const auto escrita = FCeldas.constFind(Clave(AColumna, AFila));
    if (escrita != FCeldas.constEnd())
        return *escrita;
    if (EnBloque(AColumna, AFila))
        return FBloque.Bloque->Celda(AColumna - FBloque.Columna, AFila - FBloque.Fila);
    return {};
}

void TRejillaTexto::SetCells(int AColumna, int AFila, const QString& ATexto)
{
    if (!Dentro(AColumna, AFila))
        return;
    // Over a block an empty text must be kept, or the block's text would show through.
    if (ATexto.isEmpty() && !EnBloque(AColumna, AFila))
        FCeldas.remove(Clave(AColumna, AFila));
    else
        FCeldas.insert(Clave(AColumna, AFila), ATexto);
    // Inside BeginUpdate the single-cell signal is not sent; EndUpdate sends one Cambiado instead.
    if (FActualizando > 0)
        FPendiente = true;
    else
        Q_EMIT CeldaCambiada(AColumna, AFila);
}

int TRejillaTexto::ColWidths(int AColumna) const
{
    // Columns never given a width read the default, since the list only reaches the highest column
    // set.
    if (AColumna < 0 || AColumna >= FAnchos.size())
        return AnchoPredeterminado;
    return FAnchos.at(AColumna);
}

void TRejillaTexto::SetColWidths(int AColumna, int AAncho)
{
    if (AColumna < 0 || AColumna >= FColumnas)
        return;
    if (FAnchos.size() <= AColumna)
        FAnchos.resize(AColumna + 1, AnchoPredeterminado);
    FAnchos[AColumna] = std::max(AAncho, 0);
    Avisar();
}

void TRejillaTexto::AsignarBloque(int AColumna, int AFila,
                                  std::shared_ptr<const TBloqueRejilla> ABloque)
{
    // The cells written one by one inside the old block's area stay: they were written
    // over the block and win over whatever lies beneath.
    FBloque = {};
    if (ABloque && AColumna >= 0 && AFila >= 0) {
        FBloque.Columna = AColumna;
        FBloque.Fila = AFila;
        // Only the part inside the grid counts: in a 5-row grid, a 10-row block placed at row 3
        // keeps 2 rows; placed below the last row it keeps 0 and shows nothing.
        FBloque.Filas = std::clamp(FFilas - AFila, 0, ABloque->Filas());
        FBloque.Columnas = std::clamp(FColumnas - AColumna, 0, ABloque->Columnas());
        FBloque.Bloque = std::move(ABloque);
    }
    Avisar();
}

void TRejillaTexto::RecortarCeldas()
{
    for (auto it = FCeldas.begin(); it != FCeldas.end();) {
        const int columna = static_cast<int>(it.key() >> 32);
        const int fila = static_cast<int>(it.key() & 0xffffffffu);
        if (Dentro(columna, fila))
            ++it;
        else
            it = FCeldas.erase(it);
    }
    if (FBloque.Bloque) {
        // The block can only lose size here; growing the grid later does not bring back the part
        // that was cut off.
        FBloque.Filas = std::clamp(FFilas - FBloque.Fila, 0, FBloque.Filas);
        FBloque.Columnas = std::clamp(FColumnas - FBloque.Columna, 0, FBloque.Columnas);
        if (FBloque.Filas == 0 || FBloque.Columnas == 0)
            FBloque = {};
    }
}

void TRejillaTexto::BeginUpdate()
{
    ++FActualizando;
}

void TRejillaTexto::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the counter never goes below
    // zero.
    if (FActualizando == 0)
        return;
    if (--FActualizando == 0 && FPendiente) {
        FPendiente = false;
        Q_EMIT Cambiado();
    }
}

void TRejillaTexto::Avisar()
{
    if (FActualizando > 0)
        FPendiente = true;
    else
        Q_EMIT Cambiado();
}
