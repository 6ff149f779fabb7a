object dmOrders: TdmOrders
  Height = 150
  Width = 215
  object dbMain: TMyConnection
    DatabaseFile = 'orders.fdb'
    Left = 16
    Top = 8
  end
  object qryOrders: TMyQuery
    MyConnection = dbMain
    SQLText.Strings = (
      'select ORDERNO, CUSTNO from ORDERS')
    CacheSize = 100
    Left = 64
    Top = 8
  end
end
