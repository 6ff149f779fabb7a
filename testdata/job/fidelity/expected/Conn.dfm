object dmConn: TdmConn
  Left = 0
  Top = 0
  object dbMain: TVRXConnection
    Username = 'sysdba'
    Server = 'dbserver.example.com:C:\Program Files\Firebird\data\EMPLOYEE.GDB'
    Left = 8
    Top = 8
  end
  object Item: TVRXQuery
    SQL.Strings = (
      'select * from ITEMS')
    Left = 40
    Top = 8
    AutoCommit = True
  end
end
