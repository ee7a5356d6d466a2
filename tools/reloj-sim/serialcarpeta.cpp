#include "serialcarpeta.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtEndian>

QString SerialDeCarpeta(const QString& ACarpeta)
{
    const QString ruta = QDir::cleanPath(QDir(ACarpeta).absolutePath());
    const QByteArray huella = QCryptographicHash::hash(ruta.toUtf8(), QCryptographicHash::Sha256);
    const quint64 numero = qFromBigEndian<quint64>(huella.constData()) % 10000000000ULL;
    // The pattern of the serials of this model, "QRT" and ten digits.
    return QStringLiteral("QRT%1").arg(numero, 10, 10, QLatin1Char('0'));
}
