// Makes the application icon from the program's logo, so that the icon cannot drift from
// the logo the about box shows. The logo is the clock mark followed by the word "Quil"; an
// icon is the mark alone, set square on a transparent ground and scaled to each size.
//
// iconoquil LOGO.png CARPETA TAMANO... writes CARPETA/NxN/apps/quil-client.png per size.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdio>

namespace {
bool ColumnaVacia(const QImage& imagen, int x)
{
    for (int y = 0; y < imagen.height(); ++y)
        if (qAlpha(imagen.pixel(x, y)) != 0)
            return false;
    return true;
}

// The first run of non-transparent columns from the left, trimmed to its own rows.
QRect Marca(const QImage& imagen)
{
    int izquierda = 0;
    while (izquierda < imagen.width() && ColumnaVacia(imagen, izquierda))
        ++izquierda;
    int derecha = izquierda;
    while (derecha < imagen.width() && !ColumnaVacia(imagen, derecha))
        ++derecha;
    int arriba = imagen.height();
    int abajo = -1;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = izquierda; x < derecha; ++x)
            if (qAlpha(imagen.pixel(x, y)) != 0) {
                arriba = qMin(arriba, y);
                abajo = qMax(abajo, y);
            }
    return abajo < 0 ? QRect() : QRect(QPoint(izquierda, arriba), QPoint(derecha - 1, abajo));
}

// The mark centred on a transparent square with a narrow margin, as icon themes draw them.
QImage Cuadrada(const QImage& imagen, const QRect& marca)
{
    const int lado = qMax(marca.width(), marca.height()) * 17 / 16;
    QImage cuadrada(lado, lado, QImage::Format_ARGB32_Premultiplied);
    cuadrada.fill(Qt::transparent);
    QPainter pintor(&cuadrada);
    pintor.drawImage(QPoint((lado - marca.width()) / 2, (lado - marca.height()) / 2), imagen, marca);
    return cuadrada;
}

int Fallo(const char* mensaje, const char* ruta)
{
    std::fprintf(stderr, "iconoquil: %s: %s\n", mensaje, ruta);
    return 1;
}
}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4)
        return Fallo("uso", "iconoquil LOGO.png CARPETA TAMANO...");
    const QImage logo = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (logo.isNull())
        return Fallo("no se pudo leer el logotipo", argv[1]);
    const QRect marca = Marca(logo);
    if (marca.isEmpty())
        return Fallo("el logotipo no tiene nada visible", argv[1]);
    const QImage base = Cuadrada(logo, marca);
    for (int i = 3; i < argc; ++i) {
        const int tamano = QByteArray(argv[i]).toInt();
        if (tamano <= 0 || tamano > base.width())
            return Fallo("tamano fuera del que da el logotipo", argv[i]);
        const QString carpeta = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(tamano);
        const QImage icono = base.scaled(tamano, tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(carpeta) || !icono.save(carpeta + QStringLiteral("/quil-client.png")))
            return Fallo("no se pudo escribir el icono en", qPrintable(carpeta));
    }
    return 0;
}
