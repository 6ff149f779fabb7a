object dmOrders: TdmOrders
  Height = 150
  Width = 215
  object dbMain: TVRXConnection
    Database = 'orders.fdb'
    Left = 16
    Top = 8
  end
  object qryOrders: TVRXQuery
    Connection = dbMain
    SQL.Strings = (
      'select ORDERNO, CUSTNO from ORDERS')
    Left = 64
    Top = 8
    AutoCommit = True
  end
end
