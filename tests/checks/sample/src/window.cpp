// SELECT in a comment is no statement: "SELECT * FROM Items"
void Window::load()
{
    setWindowTitle(QStringLiteral("Delete from list")); // a caption
    const QString sql = QStringLiteral("SELECT ItemCode "
                                       "FROM StockLevel3");
    QSqlQuery rows = mConnection->query(sql);
    Parent::instance()->MDXconn.exec(itemsSql());
}
