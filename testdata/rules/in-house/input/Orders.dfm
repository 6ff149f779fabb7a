object dmOrders: TdmOrders
  Height = 150
  Width = 215
  object qryOrders: TMyQuery
    SQLText.Strings = (
      'select ORDERNO, CUSTNO from ORDERS')
    Tracking = True
    Filtered = True
    Left = 16
    Top = 8
  end
end
