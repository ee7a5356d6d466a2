#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class TTablaMemoria;

// Binds a drop-down list to one field of a table: the list holds that field of every
// record, in table order, and is rebuilt whenever the table opens, reloads or changes;
// choosing an item makes its record the current one, and moving the current record moves
// the selection. While the table is closed the list is empty. Typed text is left alone.
class TEnlaceListaCampo : public QObject {
    Q_OBJECT
public:
    TEnlaceListaCampo(QComboBox* ALista, TTablaMemoria* ATabla, const QString& ACampo, QObject* AOwner = nullptr);

    // Rebuilds the list from the table.
    void Reconstruir();

private:
    void SeleccionarRegistro(int ARegistro);
    void ListaCambiada(int AIndice);

    QComboBox* FLista;
    TTablaMemoria* FTabla;
    QString FCampo;
    bool FActualizando = false;
};
