#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zlib.h>

// A member of a zip archive (an .xlsx workbook) as text, read here rather than by an unzip
// program, which not every system the tests run on has. Only what a workbook holds: stored
// or deflated members, no ZIP64. Empty when the member is not there.
inline QString LeerDeZip(const QString& AZip, const QString& AMiembro)
{
    QFile archivo(AZip);
    if (!archivo.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray zip = archivo.readAll();
    const auto u16 = [&zip](qsizetype i) { return i + 2 <= zip.size() ? qFromLittleEndian<quint16>(zip.constData() + i) : 0; };
    const auto u32 = [&zip](qsizetype i) { return i + 4 <= zip.size() ? qFromLittleEndian<quint32>(zip.constData() + i) : 0; };
    const qsizetype fin = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (fin < 0)
        return QString();
    qsizetype entrada = u32(fin + 16);
    for (int n = u16(fin + 10); n > 0 && zip.mid(entrada, 4) == QByteArray("PK\x01\x02", 4); --n) {
        const int largoNombre = u16(entrada + 28);
        if (zip.mid(entrada + 46, largoNombre) == AMiembro.toUtf8()) {
            const qsizetype local = u32(entrada + 42);
            const qsizetype datos = local + 30 + u16(local + 26) + u16(local + 28);
            const QByteArray comprimido = zip.mid(datos, u32(entrada + 20));
            if (u16(entrada + 10) == 0)
                return QString::fromUtf8(comprimido);
            QByteArray texto(qsizetype(u32(entrada + 24)), Qt::Uninitialized);
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);  // raw deflate, as zip stores it
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.constData()));
            z.avail_in = uInt(comprimido.size());
            z.next_out = reinterpret_cast<Bytef*>(texto.data());
            z.avail_out = uInt(texto.size());
            const int resultado = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            return resultado == Z_STREAM_END ? QString::fromUtf8(texto) : QString();
        }
        entrada += 46 + largoNombre + u16(entrada + 30) + u16(entrada + 32);
    }
    return QString();
}

// One cell of a workbook as a spreadsheet program reads it: its kind ("n" a number, "s" or
// "inlineStr" a text, empty when the cell is not there), its value as written and the number
// format its style gives it ("General" when none).
struct TCeldaLibro {
    QString Tipo;
    QString Valor;
    QString Formato;
};

// A minimal reader of .xlsx workbooks for tests: enough of the sheet, shared strings and
// styles to tell a number with a format from a text.
class TLibroPrueba {
public:
    explicit TLibroPrueba(const QString& ALibro) : FLibro(ALibro)
    {
        QXmlStreamReader libro(LeerDeZip(ALibro, QStringLiteral("xl/workbook.xml")));
        while (!libro.atEnd()) {
            libro.readNext();
            if (libro.isStartElement() && libro.name() == QLatin1String("sheet"))
                FHojas << libro.attributes().value(QLatin1String("name")).toString();
        }
        LeerTextosCompartidos();
        LeerFormatos();
    }

    const QStringList& Hojas() const { return FHojas; }

    TCeldaLibro Celda(const QString& AHoja, const QString& ACelda) const
    {
        const int hoja = FHojas.indexOf(AHoja);
        if (hoja < 0)
            return {};
        QXmlStreamReader xml(LeerDeZip(FLibro, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja + 1)));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("c")
                && xml.attributes().value(QLatin1String("r")) == ACelda)
                return LeerCelda(xml);
        }
        return {};
    }

private:
    TCeldaLibro LeerCelda(QXmlStreamReader& AXml) const
    {
        TCeldaLibro celda;
        const QString tipo = AXml.attributes().value(QLatin1String("t")).toString();
        celda.Tipo = tipo.isEmpty() ? QStringLiteral("n") : tipo;
        celda.Formato = FFormatos.value(AXml.attributes().value(QLatin1String("s")).toInt(), QStringLiteral("General"));
        while (!(AXml.isEndElement() && AXml.name() == QLatin1String("c")) && !AXml.atEnd()) {
            AXml.readNext();
            if (AXml.isStartElement() && (AXml.name() == QLatin1String("v") || AXml.name() == QLatin1String("t")))
                celda.Valor = AXml.readElementText();
        }
        if (celda.Tipo == QLatin1String("s"))
            celda.Valor = FTextos.value(celda.Valor.toInt());
        return celda;
    }

    void LeerTextosCompartidos()
    {
        QXmlStreamReader xml(LeerDeZip(FLibro, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                FTextos << xml.readElementText();
        }
    }

    // Styles by position in cellXfs, each with the code of its number format.
    void LeerFormatos()
    {
        const QHash<int, QString> integrados{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                             {14, QStringLiteral("m/d/yyyy")}, {20, QStringLiteral("h:mm")},
                                             {21, QStringLiteral("h:mm:ss")}, {46, QStringLiteral("[h]:mm:ss")}};
        QHash<int, QString> codigos = integrados;
        QXmlStreamReader xml(LeerDeZip(FLibro, QStringLiteral("xl/styles.xml")));
        bool enCeldas = false;
        int estilo = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                codigos.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                               xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.name() == QLatin1String("cellXfs"))
                enCeldas = xml.isStartElement();
            else if (enCeldas && xml.isStartElement() && xml.name() == QLatin1String("xf"))
                FFormatos.insert(estilo++, codigos.value(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                                         QStringLiteral("General")));
        }
    }

    QString FLibro;
    QStringList FHojas;
    QStringList FTextos;
    QHash<int, QString> FFormatos;
};
