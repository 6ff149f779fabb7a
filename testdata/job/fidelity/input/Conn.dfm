object dmConn: TdmConn
  Left = 0
  Top = 0
  object dbMain: TDatabase
    DatabaseName = 'It''s'
    Params.Strings = (
      'USER NAME=sysdba'
      
        'SERVER NAME=dbserver.example.com:C:\Program Files\Firebird\data\E' +
        'MPLOYEE.GDB')
    Left = 8
    Top = 8
  end
  object Item: TQuery
    SQL.Strings = (
      'select * from ITEMS')
    Left = 40
    Top = 8
  end
end
