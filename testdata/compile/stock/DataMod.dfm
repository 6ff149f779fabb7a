object dmStock: TdmStock
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Left = 200
  Top = 120
  Height = 220
  Width = 300
  object dbStock: TIBDatabase
    DatabaseName = 'stock.fdb'
    Params.Strings = (
      'user_name=SYSDBA'
      'lc_ctype=WIN1252')
    LoginPrompt = False
    DefaultTransaction = trStock
    Left = 24
    Top = 16
  end
  object trStock: TIBTransaction
    DefaultDatabase = dbStock
    Left = 24
    Top = 72
  end
  object qryParts: TIBQuery
    Database = dbStock
    Transaction = trStock
    SQL.Strings = (
      'select * from PARTS')
    Left = 104
    Top = 16
  end
  object dsMoves: TIBDataSet
    Database = dbStock
    Transaction = trStock
    SelectSQL.Strings = (
      'select * from MOVES')
    Left = 104
    Top = 72
  end
end
