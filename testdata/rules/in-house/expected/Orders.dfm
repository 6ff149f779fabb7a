object dmOrders: TdmOrders
  Height = 150
  Width = 215
  object qryOrders: TVRXQuery
    SQL.Strings = (
      'select ORDERNO, CUSTNO from ORDERS')
    Filtered = True
    Left = 16
    Top = 8
    AutoCommit = True
  end
end
