object frmMain: TfrmMain
  Left = 100
  Top = 80
  Caption = 'Shop'
  ClientHeight = 300
  ClientWidth = 400
  OnCreate = FormCreate
  object grdItems: TDBGrid
    Left = 0
    Top = 0
    Width = 400
    Height = 300
    DataSource = dsItems
  end
  object dsItems: TDataSource
    DataSet = qryItems
    Left = 32
    Top = 32
  end
  object qryItems: TVRXQuery
    Connection = dmShop.dbShop
    SQL.Strings = (
      'select * from ITEMS')
    Left = 64
    Top = 32
    AutoCommit = True
  end
end
