#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The status log of a clock: text lines in the order written. Whoever shows it (the clock
// window's memo) hooks the change notification, which runs after every appended line and
// after the list is emptied while it held lines; emptying an empty list changes nothing and
// so does not notify.
class TListaEstado {
public:
    using TNotificacion = std::function<void()>;

    void Agregar(const QString& ALinea);
    void Limpiar();

    const QStringList& Lineas() const { return FLineas; }
    int Count() const { return static_cast<int>(FLineas.size()); }
    bool Vacia() const { return FLineas.isEmpty(); }
    const QString& operator[](int AIndice) const { return FLineas.at(AIndice); }
    // The lines joined by line breaks, as a memo shows them.
    QString Texto() const { return FLineas.join(QLatin1Char('\n')); }

    void SetOnChange(TNotificacion AOnChange) { FOnChange = std::move(AOnChange); }

private:
    void Notificar();

    QStringList FLineas;
    TNotificacion FOnChange;
};
