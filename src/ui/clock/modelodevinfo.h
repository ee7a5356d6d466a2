#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The clock's 35 device parameters as the two-column editor shows them: the label at the
// left (never editable) and the value text at the right. The rows are fixed: one per
// parameter, row n - 1 holding parameter n. The model keeps the editor's texts; the window
// turns them into the clock's numbers when it saves.
class TModeloDevInfo : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloDevInfo(QObject* AOwner = nullptr);

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndice, int ARol = Qt::DisplayRole) const override;
    QVariant headerData(int ASeccion, Qt::Orientation AOrientacion, int ARol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& AIndice) const override;
    // The editor's way in: the value is taken and ValorValidado follows, changed or not.
    bool setData(const QModelIndex& AIndice, const QVariant& AValor, int ARol = Qt::EditRole) override;

    // Takes the values of "label=value" lines, in parameter order; the labels stay.
    void SetLineas(const QStringList& ALineas);
    QString Valor(int AParametro) const;
    // Shows a value without counting as an edit.
    void SetValor(int AParametro, const QString& AValor);

    // The names a parameter is picked from (its position is the clock's number); empty for
    // the parameters typed in.
    static QStringList ListaOpciones(int AParametro);

Q_SIGNALS:
    // The operator confirmed an edited value of parameter AParametro.
    void ValorValidado(int AParametro);

private:
    QStringList FClaves;
    QStringList FValores;
};
