// Returns the query for all StockLevel3 rows in ItemCode order.
QString itemsSql()
{
    return QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode");
}
